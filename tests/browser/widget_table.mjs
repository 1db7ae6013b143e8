// One small application per widget word and alias, built by ஞவ --வலை -b and drawn in Chromium: each widget draws
// (its child too, for containers), and the widget after it starts where its drawing ends.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {decodePng} from './png.mjs';

const PAGE = [16, 24, 32];  // the header's background, #101820
const TOP = [255, 0, 255], BOTTOM = [0, 255, 0], CHILD = [255, 255, 0];
const CHILD_TEXT = 'உரை("உள்ளே", உரைபாணி(நிறம்: "#FFFF00", அளவு: 20))';
// How far a drawing may stop short of its room's edge (a label centred in its row, a line across its middle).
const SLACK = 14;

// [word, source of the widget, whether it holds the yellow child text]
export const WIDGET_CASES = [
  ['அட்டை', `அட்டை(${CHILD_TEXT})`, true],
  ['பட்டியல்_உருப்படி', `பட்டியல்_உருப்படி(தலைப்பு: "தலைப்பு")(${CHILD_TEXT})`, true],
  ['அறிவிப்பு_பட்டை', `அறிவிப்பு_பட்டை(${CHILD_TEXT})`, true],
  ['தகவல்பட்டை', 'தகவல்பட்டை(உரை: "சேமிக்கப்பட்டது", சின்னம்: "i", நீக்கு: மெய்)', false],
  ['தகவல்பட்டை with its message only', 'தகவல்பட்டை(செய்தி: "சரி")', false],
  ['பக்கம்', `பக்கம்(${CHILD_TEXT})`, true],
  ['PageView', `PageView(${CHILD_TEXT})`, true],
  ['Page', `Page(${CHILD_TEXT})`, true],
  ['தத்தல்', 'தத்தல்(தத்தல்_உருப்படி(உரை: "ஒன்று"), தத்தல்_உருப்படி(உரை: "இரண்டு"))', false],
  ['TabBar', 'TabBar(Tab(உரை: "ஒன்று"), Tab(உரை: "இரண்டு"))', false],
  ['Tabs', 'Tabs(TabItem(உரை: "ஒன்று"))', false],
  ['தத்தல்_உருப்படி', 'தத்தல்_உருப்படி(உரை: "ஒன்று")', false],
  ['தத்தல்_உருப்படி with children', `தத்தல்_உருப்படி("தனி", ${CHILD_TEXT})`, true],
  ['TabItem', 'TabItem(உரை: "ஒன்று")', false],
  ['Tab', 'Tab(உரை: "ஒன்று")', false],
  ['அடிப்பகுதி', 'அடிப்பகுதி(அடி_உருப்படி(உரை: "வீடு"), அடி_உருப்படி(உரை: "தேடு"))', false],
  ['BottomNavigationBar', 'BottomNavigationBar(BottomNavigationBarItem(உரை: "வீடு"))', false],
  ['NavigationBar', 'NavigationBar(NavigationDestination(உரை: "வீடு"))', false],
  ['அடி_உருப்படி', 'அடி_உருப்படி(உரை: "வீடு")', false],
  ['BottomNavigationBarItem', 'BottomNavigationBarItem(உரை: "வீடு")', false],
  ['NavigationDestination', 'NavigationDestination(உரை: "வீடு")', false],
  ['வில்லை', 'வில்லை("5")', false],
  ['பேட்ஜ்', `பேட்ஜ்(${CHILD_TEXT})`, true],
  ['இவெ', `இவெ(அகலம்: 200, ${CHILD_TEXT})`, true],
  ['தேர்வுபெட்டி', 'தேர்வுபெட்டி(உரை: "ஏற்கிறேன்")', false],
  ['மாற்றி', 'மாற்றி(உரை: "இருள்")', false],
  ['வட்டத்தேர்வு', 'வட்டத்தேர்வு(உரை: "ஆம்")', false],
  ['அளவி', 'அளவி(மதிப்பு: 40)', false],
  ['கீழ்வரி', `கீழ்வரி(தலைப்பு: "மேலும்", ${CHILD_TEXT})`, true],
  ['முன்னேற்றவரி', 'முன்னேற்றவரி(மதிப்பு: 60)', false],
  ['சுழல்_காட்டி', 'சுழல்_காட்டி()', false],
  ['காத்திருப்பு_அனிமேஷன்', 'காத்திருப்பு_அனிமேஷன்()', false],
  ['பிரிப்பான்', 'பிரிப்பான்()', false],
  ['கடவுமறை', 'கடவுமறை("கடவுச்சொல்")', false],
  ['உள்ளீட்டு_பெட்டி', 'உள்ளீட்டு_பெட்டி("பெயர்")', false],
  ['தேடுபொறி', 'தேடுபொறி("தேடு")', false],
  ['தேடல்_பட்டை', 'தேடல்_பட்டை("தேடு")', false],
  ['உரைபெட்டி', 'உரைபெட்டி("பெயர்")', false],
  ['TextField', 'TextField("பெயர்")', false],
  ['TextBox', 'TextBox("பெயர்")', false],
  ['வட்டபடம்', 'வட்டபடம்(ஆரம்: 30, பின்னணி: "#3366CC")', false],
  ['CircleAvatar', 'CircleAvatar(ஆரம்: 30, பின்னணி: "#3366CC")', false],
  ['Stack', `Stack(${CHILD_TEXT})`, true],
  ['அடுக்கி', `அடுக்கி(${CHILD_TEXT})`, true],
  ['பெட்டி', `பெட்டி(பின்னணி: "#3366CC", உயரம்: 60, ${CHILD_TEXT})`, true],
  ['உரை', CHILD_TEXT, true],
  // A widget under an if takes its room in its layout while its branch runs (எண் is 1), an else branch's too.
  ...['நெடுவரிசை', 'கிடைவரிசை', 'பட்டியல்_காட்சி', 'கட்டம்_காட்சி', 'அடுக்கி'].map(layout =>
    [`${layout} with a conditional child`, conditionalIn(layout, 'எண் சமம் 1'), true]),
  ['நெடுவரிசை with an else branch', conditionalIn('நெடுவரிசை', 'எண் சமம் 2', 'உரை("மறைவு")'), true],
];

// A layout whose only child is an if showing the yellow child text (in its else branch, after `hidden`, if given).
function conditionalIn(layout, condition, hidden = '') {
  const shown = hidden ? `${hidden}\n            இல்லை:\n                ${CHILD_TEXT}` : CHILD_TEXT;
  return `${layout}(\n            எனில் ${condition}:\n                ${shown}\n            )`;
}

export function widgetApp(widget) {
  return `வலைதளம் அட்டவணை(
    தலைமை(இணைய_தலைப்பு: "அட்டவணை", பின்னணி: "#101820")
    குமரி(
        நெடுவரிசை(
            பெட்டி(பெட்டி_பாணி(பின்னணி: "#FF00FF", உயரம்: 20, அகலம்: 200))
            ${widget}
            பெட்டி(பெட்டி_பாணி(பின்னணி: "#00FF00", உயரம்: 4, அகலம்: 200))
        )
    )
    வரையறை(
        எண் = 1
    )
)
`;
}

const near = (p, [r, g, b], tolerance = 40) =>
  Math.abs(p[0] - r) <= tolerance && Math.abs(p[1] - g) <= tolerance && Math.abs(p[2] - b) <= tolerance;

function box(image, test, within) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = within.y; y < within.y + within.h; y++) {
    for (let x = within.x; x < within.x + within.w; x++) {
      if (!test(image.pixel(x, y))) continue;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  return right < 0 ? null : {x: left, y: top, w: right - left + 1, h: bottom - top + 1};
}

// The checks on one drawn application; a message naming the word on failure.
export function checkDrawn(image, word, holdsChild) {
  const whole = {x: 0, y: 0, w: image.width, h: image.height};
  const top = box(image, p => near(p, TOP, 10), whole);
  const bottom = box(image, p => near(p, BOTTOM, 10), whole);
  assert.ok(top && bottom, word + ': both markers are drawn');
  const between = {x: 0, y: top.y + top.h, w: image.width, h: bottom.y - (top.y + top.h)};
  assert.ok(between.h > 0, word + ': the widget takes room between the markers');
  const drawn = box(image, p => !near(p, PAGE, 6), between);
  assert.ok(drawn, word + ': the widget draws something');
  assert.ok(drawn.y - between.y <= SLACK, word + ': its drawing starts where its room starts: ' + JSON.stringify([between, drawn]));
  const end = drawn.y + drawn.h;
  assert.ok(bottom.y - end <= SLACK, word + ': the next widget starts where its drawing ends: ' + JSON.stringify([between, drawn]));
  const below = box(image, p => !near(p, PAGE, 6), {x: 0, y: bottom.y + bottom.h, w: image.width, h: 80});
  assert.equal(below, null, word + ': nothing is drawn past its room, under the next widget');
  if (holdsChild) assert.ok(box(image, p => near(p, CHILD, 60), between), word + ': its child is drawn');
}

export {decodePng};
export function writeApp(folder, widget) { fs.writeFileSync(path.join(folder, 'app.இர்வம்'), widgetApp(widget)); }
