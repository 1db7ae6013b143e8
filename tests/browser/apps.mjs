// Browser tests of small real applications (tests/browser/apps) built by ஞவ --வலை -b: presses, typing, wheels, dialogs, images, services.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import {decodePng} from './png.mjs';
import {pixelPng} from './site.mjs';

const MIME = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
              '.png': 'image/png', '.json': 'application/json', '.data': 'application/octet-stream'};

// The site folder over HTTP on 127.0.0.1, with test routes answered before the files: {route: handler(request, response)}.
export async function serveSite(folder, routes = {}) {
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    const route = routes[address.pathname];
    if (route) return route(request, response);
    const file = path.join(folder, decodeURIComponent(address.pathname == '/' ? '/index.html' : address.pathname));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, {'Content-Type': MIME[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const stop = () => {
    server.close();
    server.closeAllConnections();
  };
  return {address: 'http://127.0.0.1:' + server.address().port + '/', stop};
}

// Builds tests/browser/apps/<name>.இர்வம் (with extra files beside it) in a fresh folder; the site folder.
export async function buildApp(tool, work, name, files = {}) {
  fs.copyFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), 'apps', name + '.இர்வம்'),
                  path.join(work, 'app.இர்வம்'));
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(work, file), bytes);
  const built = await new Promise(resolve => {
    const child = spawn(tool, ['--வலை', '-b', 'app.இர்வம்'], {cwd: work, stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    child.stdout.on('data', data => output += data);
    child.stderr.on('data', data => output += data);
    child.on('close', status => resolve({status, output}));
  });
  assert.equal(built.status, 0, name + ': the web build succeeds: ' + built.output);
  return path.join(work, 'வெளியீடு');
}

// ---- Reading the screen ----

const near = (p, [r, g, b], tolerance = 24) =>
  Math.abs(p[0] - r) <= tolerance && Math.abs(p[1] - g) <= tolerance && Math.abs(p[2] - b) <= tolerance;

// The bounding box and count of the pixels of a colour, or null when there are none.
export function colourBox(image, colour, within = {x: 0, y: 0, w: image.width, h: image.height}) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1, count = 0;
  for (let y = within.y; y < within.y + within.h; y++) {
    for (let x = within.x; x < within.x + within.w; x++) {
      if (!near(image.pixel(x, y), colour)) continue;
      count++;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  return count ? {x: left, y: top, w: right - left + 1, h: bottom - top + 1, count} : null;
}

export const centre = box => [box.x + Math.floor(box.w / 2), box.y + Math.floor(box.h / 2)];

async function screen(page) { return decodePng(await page.screenshot({type: 'png'})); }

// Waits until the page's frames show the condition, checked on fresh screenshots.
async function screenShows(page, test, what, attempts = 300) {
  let image;
  for (let attempt = 0; attempt < attempts; attempt++) {
    image = await screen(page);
    if (test(image)) return image;
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  assert.fail(what);
}

const namedText = (page, key, fallback = '?') =>
  page.evaluate(([name, value]) => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'], [name, value]),
                [key, fallback]);
const namedNumber = (page, key, fallback = -1) =>
  page.evaluate(([name, value]) => Module.ccall('irvam_ui_get_named_state', 'number', ['string', 'number'], [name, value]),
                [key, fallback]);

// Lets the page draw `count` more frames: what an input changes shows by then.
async function framesPass(page, count = 5) {
  const start = await page.evaluate(() => Module.irvamFrameStats().frames);
  await page.waitForFunction(until => Module.irvamFrameStats().frames >= until, start + count, {timeout: 60000});
}

async function settles(read, test, what) {
  let value;
  for (let attempt = 0; attempt < 300 && !test(value = await read()); attempt++) {
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  assert.ok(test(value), what + ' (' + JSON.stringify(value) + ')');
}

// A click handed to the runtime between two frames; the number of frames drawn until the named
// text of the key first differs from what it was (1: the very frame that took the click).
function framesUntilTextChanges(page, [x, y], key) {
  return page.evaluate(([clickX, clickY, name]) => new Promise(resolve => {
    const read = () => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'], [name, '']);
    const before = read();
    requestAnimationFrame(() => {
      window.mouseX = clickX;
      window.mouseY = clickY;
      window.mouseClicked = 1;
      const start = Module.irvamFrameStats().frames;
      const watch = () => {
        const drawn = Module.irvamFrameStats().frames - start;
        if (read() != before) return resolve(drawn);
        if (drawn > 20) return resolve(-1);
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
  }), [x, y, key]);
}

// ---- The applications ----

const WHITE = [255, 255, 255], YELLOW = [255, 255, 0], GREEN = [0, 255, 0], CYAN = [0, 255, 255];
const BLUE_BOX = [51, 102, 204];
const ORANGE_BAR = [200, 100, 0];
const MAGENTA = [255, 0, 255], RED_BUTTON = [229, 57, 53], BLUE_BUTTON = [30, 136, 229];
const GREEN_BUTTON = [67, 160, 71], ORANGE_BUTTON = [251, 140, 0], PURPLE_BUTTON = [142, 36, 170];
const AMBER_BOX = [255, 179, 0];

// The three layouts of an application that shows one case in each, between cyan marker lines, in this order.
const LAYOUTS = ['column', 'row', 'list view'];
const MARKER = CYAN;

// The regions between the cyan marker lines, top to bottom.
function sections(image) {
  const lines = [];
  for (let y = 0; y < image.height; y++) {
    if (!near(image.pixel(100, y), MARKER)) continue;
    if (lines.length && y - lines[lines.length - 1].bottom <= 1) lines[lines.length - 1].bottom = y;
    else lines.push({top: y, bottom: y});
  }
  const regions = [];
  for (let i = 0; i + 1 < lines.length; i++)
    regions.push({x: 0, y: lines[i].bottom + 1, w: image.width, h: lines[i + 1].top - lines[i].bottom - 1});
  return regions;
}

// Whether all three regions show each of the colours.
const sectionsShow = (image, colours) => {
  const regions = sections(image);
  return regions.length == 3 && regions.every(region => colours.every(colour => colourBox(image, colour, region)));
};

// Per region, the box of each role's colour (null when not drawn).
const roles = (image, colours) => sections(image).map(region =>
  Object.fromEntries(Object.entries(colours).map(([role, colour]) => [role, colourBox(image, colour, region)])));

// Where a box starts along its layout: down in the column and the list view, across in the row.
const along = (layout, box) => (layout == 1 ? box.x : box.y);
// Whether `next` is drawn after `box` along the layout (a pixel of anti-aliasing allowed), not before nor over it.
const follows = (layout, box, next) => Boolean(box && next) &&
  (layout == 1 ? next.x >= box.x + box.w - 1 : next.y >= box.y + box.h - 1 && Math.abs(next.x - box.x) <= 8);

export const APP_TESTS = {
  // A button's press statements run in the frame of its click; a toggled line hides and gives back its room;
  // typing reaches the named text another widget shows; a link opens its address.
  async press_and_type({page}) {
    const first = await screen(page);
    const button = colourBox(first, RED_BUTTON);
    const hidden = colourBox(first, YELLOW), below = colourBox(first, GREEN);
    assert.ok(button && hidden && below, 'the button and both lines are drawn');
    const message = colourBox(first, WHITE, {x: 0, y: 0, w: first.width, h: button.y});
    assert.ok(message, 'the named text is drawn above the button');

    assert.equal(await framesUntilTextChanges(page, centre(button), 'செய்தி'), 1,
                 'the press statements ran in the frame that took the click');
    assert.equal(await namedText(page, 'செய்தி'), 'மாறியது');
    const after = await screenShows(page, image => !colourBox(image, YELLOW), 'the toggled line is hidden');
    const moved = colourBox(after, GREEN);
    assert.ok(moved && moved.y < below.y - 10, 'the line below moves up into the hidden line\'s room: ' +
              JSON.stringify([below, moved]));
    const changed = colourBox(after, WHITE, {x: 0, y: 0, w: after.width, h: button.y});
    assert.ok(changed && changed.count != message.count, 'the named text on screen changed');

    await page.mouse.click(...centre(button));
    const back = await screenShows(page, image => colourBox(image, YELLOW), 'a second press shows the line again');
    assert.equal(colourBox(back, GREEN).y, below.y, 'the line below goes back to its place');

    assert.equal(colourBox(back, CYAN), null, 'the text of the empty field shows nothing');
    const field = page.locator('#irvam_input_பெயர்');
    await field.fill('அருண் குமார்');
    await settles(() => namedText(page, 'பெயர்'), value => value == 'அருண் குமார்', 'typing sets the named text');
    await screenShows(page, image => (colourBox(image, CYAN) || {count: 0}).count > 30,
                      'the widget showing the named text draws the typed text');

    const link = colourBox(back, MAGENTA);
    assert.ok(link, 'the text button is drawn');
    await page.mouse.click(...centre(link));
    await settles(() => page.evaluate(() => JSON.stringify(window.irvamOpened || [])),
                  value => value == JSON.stringify([['https://example.org/page', '_blank']]), 'the link opens its address');
  },

  // A wheel over the list scrolls only the list and stops at its ends; elsewhere it scrolls the page.
  async list_wheel({page}) {
    const first = await screen(page);
    const top = colourBox(first, [255, 0, 0]), header = colourBox(first, YELLOW), box = colourBox(first, BLUE_BOX);
    assert.ok(top && header && box, 'the first line, the header and the box are drawn');
    assert.equal(colourBox(first, GREEN), null, 'the last line starts out of the list\'s view');
    await page.mouse.move(...centre(top));
    await page.mouse.wheel(0, 5000);
    const end = await screenShows(page, image => colourBox(image, GREEN) && !colourBox(image, [255, 0, 0]),
                                  'the wheel scrolls the list to its last line');
    assert.deepEqual(colourBox(end, YELLOW), header, 'the page did not move');
    assert.equal(colourBox(end, BLUE_BOX).y, box.y, 'the box below the list did not move');
    const last = colourBox(end, GREEN);
    assert.ok(last.y + last.h <= box.y, 'the last line stops inside the list\'s view: ' + JSON.stringify([last, box]));
    await page.mouse.wheel(0, 2000);
    await framesPass(page);
    assert.deepEqual(colourBox(await screen(page), GREEN), last, 'the list is clamped at its end');
    await page.mouse.wheel(0, -9000);
    const back = await screenShows(page, image => colourBox(image, [255, 0, 0]), 'the wheel scrolls back to the top');
    assert.deepEqual(colourBox(back, [255, 0, 0]), top, 'the list is clamped at its start');

    await page.mouse.move(1100, 600);
    await page.mouse.wheel(0, 100);
    const scrolled = await screenShows(page, image => colourBox(image, BLUE_BOX).y < box.y,
                                       'the wheel outside the list scrolls the page');
    assert.equal(colourBox(scrolled, BLUE_BOX).y, box.y - 100, 'by the wheel\'s amount');
  },

  // A dialog opens and closes; its button takes a click over a page button; its backdrop takes the clicks
  // outside it. A dropdown's menu opens, takes its item's click and closes.
  async dialog_menu({page}) {
    const first = await screen(page);
    const open = colourBox(first, BLUE_BUTTON), menu = colourBox(first, GREEN_BUTTON);
    const beneath = colourBox(first, PURPLE_BUTTON);
    assert.ok(open && menu && beneath, 'the three buttons are drawn');
    const setText = (key, text) => page.evaluate(([name, value]) => Module.ccall('irvam_ui_set_named_str', null,
                                                  ['string', 'string'], [name, value]), [key, text]);

    await page.mouse.click(...centre(beneath));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'அடியில்', 'the page button works');
    await setText('நிகழ்வு', 'ஒன்றுமில்லை');

    await page.mouse.click(...centre(open));
    const opened = await screenShows(page, image => colourBox(image, RED_BUTTON), 'the dialog opens with its button');
    const close = colourBox(opened, RED_BUTTON);
    const panel = colourBox(opened, WHITE);
    assert.ok(panel && panel.w >= 380 && panel.w <= 420, 'the dialog\'s panel is drawn: ' + JSON.stringify(panel));
    const dimmed = opened.pixel(beneath.x + 5, beneath.y + beneath.h - 5);
    assert.ok(!near(dimmed, PURPLE_BUTTON), 'the backdrop darkens the page: ' + dimmed);

    // On the backdrop, over the page button: nothing is pressed and the dialog stays.
    await page.mouse.click(beneath.x + 5, beneath.y + beneath.h - 5);
    await page.mouse.click(panel.x + panel.w - 10, panel.y + panel.h - 10);
    await framesPass(page);
    assert.equal(await namedText(page, 'நிகழ்வு'), 'ஒன்றுமில்லை', 'the backdrop and the panel take clicks and press nothing');
    assert.equal(await namedNumber(page, 'modal_சாளரம்'), 1, 'the dialog stays open');

    assert.ok(close.x >= beneath.x && close.y >= beneath.y && close.y + close.h <= beneath.y + beneath.h,
              'the dialog\'s button lies over the page button: ' + JSON.stringify([close, beneath]));
    await page.mouse.click(...centre(close));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'மூடப்பட்டது',
                  'only the dialog\'s button is pressed');
    await screenShows(page, image => !colourBox(image, RED_BUTTON), 'the dialog closes');

    await page.mouse.click(...centre(menu));
    const listed = await screenShows(page, image => colourBox(image, ORANGE_BUTTON), 'the menu opens');
    await page.mouse.click(...centre(colourBox(listed, ORANGE_BUTTON)));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'தேர்வு', 'the menu item is pressed');
    await screenShows(page, image => !colourBox(image, ORANGE_BUTTON), 'the menu closes');
  },

  // A button that flips what it reads of a menu's named state opens the menu at the first press and closes it at
  // the second; the open menu lies over the large box written after it and alone takes the presses there.
  async menu_toggle({page}) {
    const first = await screen(page);
    const toggle = colourBox(first, GREEN_BUTTON), box = colourBox(first, AMBER_BOX);
    assert.ok(toggle && box, 'the button and the box are drawn');
    assert.equal(colourBox(first, ORANGE_BUTTON), null, 'the menu starts closed');

    await page.mouse.click(...centre(toggle));
    const opened = await screenShows(page, image => colourBox(image, ORANGE_BUTTON), 'the first press opens the menu');
    const item = colourBox(opened, ORANGE_BUTTON);
    assert.ok(item.y >= box.y, 'the menu opens over the box: ' + JSON.stringify([item, box]));
    await page.mouse.click(...centre(item));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'தேர்வு', 'the menu item takes the press');
    await framesPass(page);
    assert.equal(await namedText(page, 'நிகழ்வு'), 'தேர்வு', 'the box beneath the item is not pressed');

    await page.mouse.click(...centre(toggle));
    await screenShows(page, image => !colourBox(image, ORANGE_BUTTON), 'the second press closes the menu');
    await page.mouse.click(...centre(item));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'பெட்டி', 'with the menu closed the box takes its press');
  },

  // A dialog written before a large pressable box and one written after it: each lies over the box when open,
  // its backdrop takes the presses outside it and its button alone takes the press over the box; a "Dialog"
  // named "சாளரம்" is open at the start and one named "x_modal" closed. With both closed the box takes its press.
  async dialog_order({page}) {
    const first = await screen(page);
    const close = colourBox(first, RED_BUTTON);
    assert.ok(close, 'the dialog named சாளரம் is shown at the start, its button over the box');
    assert.equal(colourBox(first, GREEN_BUTTON), null, 'the dialog named x_modal is hidden at the start');
    assert.ok(!near(first.pixel(...centre(close)), AMBER_BOX), 'the dialog written first is not covered by the box');
    assert.ok(!colourBox(first, AMBER_BOX), 'the backdrop darkens the box');
    const panel = colourBox(first, WHITE);
    assert.ok(panel && panel.w >= 380 && panel.w <= 420, 'the dialog\'s panel is drawn: ' + JSON.stringify(panel));

    // Inside the panel and on the backdrop, over the box: nothing is pressed and the dialog stays.
    await page.mouse.click(panel.x + panel.w - 10, panel.y + panel.h - 10);
    await page.mouse.click(20, first.height - 20);
    await framesPass(page);
    assert.equal(await namedText(page, 'நிகழ்வு'), 'ஒன்றுமில்லை', 'the panel and the backdrop take the presses');
    assert.ok(colourBox(await screen(page), RED_BUTTON), 'the dialog stays open');

    await page.mouse.click(...centre(close));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'முதல் மூடப்பட்டது', 'the dialog\'s button alone is pressed');
    const closed = await screenShows(page, image => !colourBox(image, RED_BUTTON) && colourBox(image, AMBER_BOX),
                                     'the dialog closes');
    const box = colourBox(closed, AMBER_BOX), open = colourBox(closed, BLUE_BUTTON);
    assert.ok(open, 'the page\'s button is drawn');
    assert.ok(box.x <= close.x && box.y <= close.y && box.y + box.h >= close.y + close.h,
              'the dialog\'s button lay over the box: ' + JSON.stringify([close, box]));
    await page.mouse.click(...centre(close));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'பெட்டி', 'with the dialog closed the box takes its press');

    await page.mouse.click(...centre(open));
    const second = await screenShows(page, image => colourBox(image, GREEN_BUTTON), 'the dialog written after the box opens');
    const closeSecond = colourBox(second, GREEN_BUTTON);
    assert.ok(!colourBox(second, AMBER_BOX), 'its backdrop darkens the box');
    await page.mouse.click(...centre(closeSecond));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'மூடப்பட்டது', 'its button alone is pressed');
    await screenShows(page, image => !colourBox(image, GREEN_BUTTON) && colourBox(image, AMBER_BOX), 'it closes');
  },

  // A picture with a corner radius is cropped to it; a profile picture is cut to the box's shape first.
  async image_radius({page}) {
    const image = await screenShows(page, shot => colourBox(shot, [0, 0, 255]), 'the picture loads and is drawn');
    const picture = colourBox(image, [0, 0, 255]);
    assert.ok(Math.abs(picture.w - 200) <= 2 && Math.abs(picture.h - 200) <= 2,
              'the picture fills its 200 × 200 box: ' + JSON.stringify(picture));
    assert.equal(colourBox(image, [255, 0, 0], {x: picture.x, y: picture.y, w: picture.w, h: picture.h}), null,
                 'the wide profile picture is cut to its middle, not squeezed');
    assert.ok(!near(image.pixel(picture.x + 6, picture.y + 6), [0, 0, 255]), 'a corner is cut by the radius');
    assert.ok(near(image.pixel(...centre(picture)), [0, 0, 255]), 'the middle is the picture');
    const stretched = colourBox(image, [0, 200, 0]);
    assert.ok(stretched && Math.abs(stretched.w - 200) <= 2, 'a picture without a radius is stretched to its box');
  },

  // A picture written with its path as its bare first value draws that file, not the default picture.
  async image_path({page}) {
    const image = await screenShows(page, shot => colourBox(shot, [0, 0, 255]), 'the picture loads and is drawn');
    const picture = colourBox(image, [0, 0, 255]);
    assert.ok(Math.abs(picture.w - 120) <= 2 && Math.abs(picture.h - 80) <= 2, 'a.png fills its 120 × 80 box: ' +
              JSON.stringify(picture));
    await framesPass(page);
    assert.equal(colourBox(await screen(page), [255, 0, 0]), null, 'the default logo.png is not drawn');
  },

  // Colours and text land where they belong: the page is painted the blue its Tamil name says and a text without a
  // colour of its own is white on it; a text whose colour names none is white too, not the box's colour before it; a
  // centred text's middle is the box's middle by its drawn width; a card's text stays inside the card.
  async draw_colours({page}) {
    const BLUE = [0, 0, 255], RED = [255, 0, 0], GREEN_BOX = [0, 170, 0];
    const shot = await screenShows(page, image => colourBox(image, RED) && colourBox(image, GREEN_BOX),
                                   'the boxes and the card are drawn');
    assert.ok(near(shot.pixel(shot.width - 5, shot.height - 5), BLUE), 'the page is blue: ' + shot.pixel(shot.width - 5, shot.height - 5));
    const box = colourBox(shot, MAGENTA), green = colourBox(shot, GREEN_BOX), card = colourBox(shot, RED);
    const texts = {x: 0, y: box.y + box.h, w: 400, h: green.y - box.y - box.h};
    assert.ok((colourBox(shot, WHITE, texts) || {count: 0}).count > 40, 'the texts under the box are white on the blue page');
    assert.equal(colourBox(shot, MAGENTA, texts), null, 'no text takes the colour of the box before it');
    const centred = colourBox(shot, WHITE, green);
    assert.ok(centred, 'the centred text is drawn in its box');
    const middle = centred.x + centred.w / 2, boxMiddle = green.x + green.w / 2;
    assert.ok(Math.abs(middle - boxMiddle) <= 3, 'the text\'s middle is the box\'s: ' + JSON.stringify([centred, green]));
    assert.ok(colourBox(shot, WHITE, card), 'the card\'s text is drawn on it');
    const underCard = {x: card.x, y: card.y + card.h, w: card.w + 40, h: 40};
    assert.equal(colourBox(shot, WHITE, underCard), null, 'nothing of the card\'s text lies below it: ' + JSON.stringify(card));

    // The table's browser names are the browser's own: each paints as the table says.
    const table = fs.readFileSync(new URL('../../runtime/web/colour_names.def', import.meta.url), 'utf8');
    const rows = [...table.matchAll(/^IRVAM_CSS_COLOUR\("([a-z]+)", 0x([0-9A-F]{6}), ([01])\)/gm)].map(m => m.slice(1));
    assert.ok(rows.length > 140, 'the table has the browser\'s names');
    const differing = await page.evaluate(names => {
      const context = document.createElement('canvas').getContext('2d');
      return names.filter(([name, hex, alpha]) => {
        context.fillStyle = '#123456';
        context.fillStyle = name;
        return context.fillStyle != (alpha == '1' ? '#' + hex.toLowerCase() : 'rgba(0, 0, 0, 0)');
      });
    }, rows);
    assert.deepEqual(differing, [], 'every browser name of the table paints as the table says');
  },

  // A truth value as a text shows its word, as the console prints it; so does one joined into a text, whether it
  // comes from a comparison, a variable, a list element or a function's result.
  async truth_text({page}) {
    const texts = ['மெய்', 'பொய்', 'ஒப்பீடு: மெய்', 'மாறி: மெய்', 'பட்டியல்: பொய்', 'செயல்: பொய்'];
    await page.waitForFunction(all => all.every(text => window.irvamDrawnTexts.has(text)), texts, {timeout: 30000})
      .catch(async () => assert.fail('drawn: ' + JSON.stringify(await page.evaluate(() => [...window.irvamDrawnTexts]))));
  },

  // Bottom navigation items run their handlers: each press shows its own view of three; a badge's count follows the
  // variable a button's press raises.
  async nav_views({page}) {
    const first = await screenShows(page, shot => colourBox(shot, YELLOW) && colourBox(shot, ORANGE_BAR),
                                    'the first view and the bar are drawn');
    const bar = colourBox(first, ORANGE_BAR);
    assert.equal(colourBox(first, GREEN), null, 'the second view is hidden');
    assert.equal(colourBox(first, BLUE_BOX), null, 'the third view is hidden');
    const item = i => [bar.x + Math.floor(bar.w * (2 * i + 1) / 6), bar.y + Math.floor(bar.h / 2)];
    const views = [YELLOW, GREEN, BLUE_BOX];
    for (const chosen of [1, 2, 0]) {
      await page.mouse.click(...item(chosen));
      await screenShows(page, shot => views.every((view, i) => Boolean(colourBox(shot, view)) == (i == chosen)),
                        'the item ' + (chosen + 1) + ' shows its view alone');
    }
    await page.waitForFunction(() => window.irvamDrawnTexts.has('3'), null, {timeout: 30000});
    await page.mouse.click(...centre(colourBox(await screen(page), GREEN_BUTTON)));
    await page.waitForFunction(() => window.irvamDrawnTexts.has('4'), null, {timeout: 30000});
  },

  // A function that only a press calls takes the kinds the press gives it: a text, a decimal and a truth value set
  // named state that the page shows as they are.
  async press_kinds({page}) {
    const first = await screenShows(page, shot => colourBox(shot, RED_BUTTON), 'the button is drawn');
    assert.ok(await page.evaluate(() => window.irvamDrawnTexts.has('இல்லை')), 'nothing set before the press');
    await page.mouse.click(...centre(colourBox(first, RED_BUTTON)));
    await settles(() => namedText(page, 'தீம்'), value => value == 'இருள்', 'the text arrives as a text');
    assert.equal(await namedText(page, 'அளவு'), '2.500000', 'the decimal as the console prints it');
    assert.equal(await namedNumber(page, 'அளவு'), 2, 'its number state cut toward zero');
    assert.equal(await namedNumber(page, 'இருள்'), 1, 'the truth value as 1');
    await page.waitForFunction(() => ['இருள்', '2.500000', '1'].every(text => window.irvamDrawnTexts.has(text)), null,
                               {timeout: 30000});
  },

  // A stack's children move by their own shifts, and the widget after the stack starts below the moved child.
  async stack_shift({page}) {
    const first = await screenShows(page, shot => colourBox(shot, YELLOW) && colourBox(shot, GREEN),
                                    'the stack and the line below are drawn');
    const under = colourBox(first, BLUE_BOX), over = colourBox(first, YELLOW), below = colourBox(first, GREEN);
    assert.ok(under && Math.abs(under.w - 200) <= 1 && Math.abs(under.h - 100) <= 1, 'the first child: ' + JSON.stringify(under));
    assert.ok(Math.abs(over.x - (under.x + 120)) <= 1 && Math.abs(over.y - (under.y + 90)) <= 1,
              'the second child lies 120 across and 90 down: ' + JSON.stringify([under, over]));
    assert.ok(below.y >= over.y + over.h, 'the next widget starts below the moved child: ' + JSON.stringify([over, below]));
  },

  // A tab bar shows the chosen item's page under its row; another tab's press shows its page instead, and the
  // widget after the bar stays below the tallest page.
  async tab_pages({page}) {
    const first = await screenShows(page, shot => colourBox(shot, YELLOW), 'the first tab\'s page is drawn');
    const bar = colourBox(first, ORANGE_BAR);
    const firstPage = colourBox(first, YELLOW), below = colourBox(first, MAGENTA);
    assert.ok(bar && below, 'the bar and the line below are drawn');
    assert.ok(firstPage.y >= bar.y + bar.h, 'the page lies under the bar: ' + JSON.stringify([bar, firstPage]));
    assert.equal(colourBox(first, GREEN), null, 'the second tab\'s page is not drawn');

    await page.mouse.click(bar.x + Math.floor(bar.w * 3 / 4), bar.y + Math.floor(bar.h / 2));
    const second = await screenShows(page, shot => colourBox(shot, GREEN) && !colourBox(shot, YELLOW),
                                     'the second tab\'s press shows its page instead');
    const box = colourBox(second, BLUE_BOX), after = colourBox(second, MAGENTA);
    assert.ok(box && colourBox(second, GREEN).y >= bar.y + bar.h, 'the second page lies under the bar');
    assert.ok(after.y >= box.y + box.h, 'the line below the bar stays below the taller page: ' + JSON.stringify([box, after]));
    assert.deepEqual(after, below, 'the line below does not move when the tab changes');
  },

  // A press goes to the topmost thing drawn where it lands that takes presses or paints a background, and to nothing
  // under it: the snack bar drawn over a navigation bar's second item, and a box over a button, take the presses on
  // them; a button over a box gets its press. The snack bar shows its message at its start and its action at its end.
  async press_cover({page}) {
    const NAV_CHOSEN = [56, 189, 248];
    const first = await screenShows(page, shot => colourBox(shot, ORANGE_BAR) && colourBox(shot, PURPLE_BUTTON),
                                    'the stacks are drawn');
    const bar = colourBox(first, BLUE_BOX), snack = colourBox(first, ORANGE_BAR);
    const firstItem = {x: bar.x, y: bar.y, w: Math.floor(bar.w / 2), h: bar.h};
    assert.ok(colourBox(first, NAV_CHOSEN, firstItem), 'the first item starts chosen');

    const places = await page.evaluate(() => Object.fromEntries(window.irvamDrawnTextAt));
    const message = places['நீக்கப்பட்டது'], action = places['மீட்டமை'];
    assert.ok(message && action, 'the snack bar draws its message and its action: ' + JSON.stringify(places));
    assert.ok(message.left >= snack.x && message.left <= snack.x + 30, 'the message starts the bar: ' +
              JSON.stringify([message, snack]));
    assert.ok(action.left > message.right && action.right <= snack.x + snack.w, 'the action ends the bar: ' +
              JSON.stringify([message, action, snack]));

    await page.mouse.click(snack.x + 40, snack.y + Math.floor(snack.h / 2));
    await framesPass(page);
    assert.ok(colourBox(await screen(page), NAV_CHOSEN, firstItem), 'a press on the snack bar chooses nothing under it');
    await page.mouse.click(bar.x + bar.w - 10, bar.y + Math.floor(bar.h / 2));
    await screenShows(page, shot => !colourBox(shot, NAV_CHOSEN, firstItem),
                      'a press on the second item where the snack bar leaves it uncovered chooses it');

    const red = colourBox(first, RED_BUTTON), yellow = colourBox(first, YELLOW);
    await page.mouse.click(...centre(yellow));
    await framesPass(page);
    assert.equal(await namedText(page, 'நிகழ்வு'), 'ஒன்றுமில்லை', 'the box over the button takes the press');
    await page.mouse.click(red.x + red.w - 10, red.y + Math.floor(red.h / 2));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'கீழ்', 'the button\'s uncovered part takes the press');
    await page.mouse.click(...centre(colourBox(first, PURPLE_BUTTON)));
    await settles(() => namedText(page, 'நிகழ்வு'), value => value == 'மேல்', 'the button over the box takes the press');
  },

  // The logic part reads a named state before the first frame as the page shows it: 0 for a modal that starts
  // hidden, 1 for a shown one and for a name no widget shows; one toggle press then shows the modal.
  async state_read({page}) {
    const first = await screenShows(page, shot => colourBox(shot, RED_BUTTON) && colourBox(shot, GREEN),
                                    'the button and the shown box are drawn');
    assert.equal(colourBox(first, YELLOW), null, 'the modal starts hidden');
    assert.equal(await namedText(page, 'மறைந்தது'), '0', 'the hidden modal reads 0');
    assert.equal(await namedText(page, 'தெரிவது'), '1', 'the shown box reads 1');
    assert.equal(await namedText(page, 'எவருமில்லை'), '1', 'a name no widget shows reads 1');
    await page.mouse.click(...centre(colourBox(first, RED_BUTTON)));
    await screenShows(page, shot => colourBox(shot, YELLOW), 'one toggle press shows the modal');
  },

  // A padding written as 0 leaves no room around its child; one given no size keeps 16 on every side.
  async padding_zero({page}) {
    const shot = await screenShows(page, image => colourBox(image, YELLOW) && colourBox(image, GREEN) &&
                                                  colourBox(image, CYAN), 'the boxes are drawn');
    const top = colourBox(shot, MAGENTA), zero = colourBox(shot, YELLOW), usual = colourBox(shot, GREEN);
    const bottom = colourBox(shot, CYAN);
    const near1 = (a, b) => Math.abs(a - b) <= 1;
    const boxes = JSON.stringify({top, zero, usual, bottom});
    assert.ok(near1(zero.x, top.x) && near1(zero.y, top.y + top.h), 'the 0 padding leaves no room: ' + boxes);
    assert.ok(near1(usual.x, top.x + 16) && near1(usual.y, zero.y + zero.h + 16), 'the unsized padding keeps 16: ' + boxes);
    assert.ok(near1(bottom.y, usual.y + usual.h + 16), 'and 16 under its child: ' + boxes);
  },

  // A press appends an item that a conditional child shows: in a column, a row and a list view it is drawn after
  // the last item, inside its layout, and the footer moves on past it.
  async todo_grows({page}) {
    const first = await screenShows(page, shot => sectionsShow(shot, [YELLOW, MAGENTA]), 'the items and footers are drawn');
    const before = roles(first, {items: YELLOW, added: GREEN, footer: MAGENTA});
    before.forEach((s, i) => assert.equal(s.added, null, LAYOUTS[i] + ': no third item before the press'));
    await page.mouse.click(...centre(colourBox(first, RED_BUTTON)));
    const after = roles(await screenShows(page, shot => sectionsShow(shot, [GREEN]), 'the new item is drawn in every layout'),
                        {items: YELLOW, added: GREEN, footer: MAGENTA});
    after.forEach((s, i) => {
      const what = LAYOUTS[i] + ': ' + JSON.stringify(s);
      assert.deepEqual(s.items, before[i].items, what + ': the first items stay');
      assert.ok(follows(i, s.items, s.added), what + ': the new item follows the last');
      assert.ok(follows(i, s.added, s.footer), what + ': the footer follows the new item');
    });
  },

  // Conditional items filtered by a typed text, and a footer: the items left close up from the first place and
  // the footer follows the last of them, in a column, a row and a list view.
  async filter_footer({page}) {
    const colours = {apple: [255, 0, 0], mango: YELLOW, banana: GREEN, footer: MAGENTA};
    const first = await screenShows(page, shot => sectionsShow(shot, Object.values(colours)), 'every item is drawn');
    const before = roles(first, colours);
    before.forEach((s, i) => assert.ok(follows(i, s.apple, s.mango) && follows(i, s.mango, s.banana) &&
                                       follows(i, s.banana, s.footer), LAYOUTS[i] + ': in order ' + JSON.stringify(s)));
    await page.locator('#irvam_input_தேடல்').fill('மா');
    const shot = await screenShows(page, image => sectionsShow(image, [YELLOW]) &&
                                   !sections(image).some(region => colourBox(image, GREEN, region)), 'the filter applies');
    roles(shot, colours).forEach((s, i) => {
      const what = LAYOUTS[i] + ': ' + JSON.stringify([before[i], s]);
      assert.ok(!s.apple && !s.banana && s.mango && s.footer, what + ': only the matching item and the footer');
      assert.ok(Math.abs(along(i, s.mango) - along(i, before[i].apple)) <= 3, what + ': it takes the first place');
      assert.ok(follows(i, s.mango, s.footer) && along(i, s.footer) < along(i, before[i].banana),
                what + ': the footer follows it');
    });
  },

  // Pages chosen by a conditional with else-if and else branches: each press shows its page, and the footer
  // follows the page shown, in a column, a row and a list view.
  async pages_footer({page}) {
    const colours = {one: [255, 0, 0], two: YELLOW, three: GREEN, footer: MAGENTA};
    const first = await screenShows(page, shot => sectionsShow(shot, [[255, 0, 0], MAGENTA]), 'the first page is drawn');
    const buttons = [RED_BUTTON, BLUE_BOX, ORANGE_BAR].map(colour => centre(colourBox(first, colour)));
    const shown = [['one', first]];
    for (const [index, name] of [[1, 'two'], [2, 'three']]) {
      await page.mouse.click(...buttons[index]);
      shown.push([name, await screenShows(page, shot => sectionsShow(shot, [colours[name]]), 'page ' + name + ' is drawn')]);
    }
    for (const [name, shot] of shown) {
      roles(shot, colours).forEach((s, i) => {
        const what = LAYOUTS[i] + ', page ' + name + ': ' + JSON.stringify(s);
        const others = Object.keys(colours).filter(key => key != name && key != 'footer');
        assert.ok(others.every(key => !s[key]), what + ': only the chosen page');
        assert.ok(follows(i, s[name], s.footer), what + ': the footer follows the page');
      });
    }
  },

  // Fetch with a time-out writing its result and status into named texts, a JSON path on the reply, local
  // storage and the clipboard, all from press statements.
  async services({page, messages, requests}) {
    const first = await screen(page);
    const fetchButton = colourBox(first, BLUE_BUTTON), slow = colourBox(first, GREEN_BUTTON);
    const store = colourBox(first, ORANGE_BUTTON);
    assert.ok(fetchButton && slow && store, 'the three buttons are drawn');
    assert.equal(colourBox(first, YELLOW), null, 'no JSON value before the reply');

    await page.mouse.click(...centre(fetchButton));
    await settles(() => namedText(page, 'நிலை'), value => value == '200 சரி (OK)', 'the status text arrives');
    assert.equal(await namedText(page, 'பதில்'), '{\n  "பொருள்": {\n    "பெயர்": "பேனா"\n  }\n}', 'the reply, re-indented');
    assert.equal(requests.item.authorization, 'Bearer TOPSECRET', 'the token is sent unchanged');
    assert.match(requests.item.accept, /application\/json/);
    await screenShows(page, image => colourBox(image, YELLOW), 'the JSON path\'s value is drawn');
    const texts = messages.map(message => message.text);
    assert.ok(texts.some(text => text.startsWith('✅ [இர்வம் REST API] GET (200 சரி (OK)):')), 'the request is logged');
    assert.ok(!texts.some(text => /SECRETKEY|TOPSECRET/.test(text)), 'no query or token on the console');

    await page.mouse.click(...centre(slow));
    await settles(() => namedText(page, 'தாமத_நிலை'), value => value == '408 காலாவதி', 'the time-out ends the request');
    assert.equal(await namedText(page, 'தாமத_பதில்'), 'காலாவதியானது (Request Timeout: >200ms)');

    await page.mouse.click(...centre(store));
    await settles(() => namedText(page, 'சேமித்தது'), value => value == 'நீலம்', 'local storage keeps the value');
    assert.equal(await namedText(page, 'இல்லாதது'), 'இல்லை', 'a missing key gives the default');
    assert.equal(await page.evaluate(() => localStorage.getItem('நிறம்')), 'நீலம்');
    assert.deepEqual(await page.evaluate(() => window.irvamCopied), ['நகல் உரை'], 'the clipboard gets the text');
  },
};

// Files an application needs beside its source, and the routes of its test server.
export function appFixtures(name, requests) {
  if (name == 'image_radius') {
    // A wide profile picture: red quarters at both sides, blue between; a green one without radius.
    return {files: {'profile.png': pixelPng(400, 200, x => (x < 100 || x >= 300 ? [255, 0, 0] : [0, 0, 255])),
                    'wide.png': pixelPng(20, 10, () => [0, 200, 0])}};
  }
  if (name == 'image_path') {
    // The named picture blue, the default one red.
    return {files: {'a.png': pixelPng(30, 20, () => [0, 0, 255]), 'logo.png': pixelPng(30, 20, () => [255, 0, 0])}};
  }
  if (name == 'services') {
    return {routes: {
      '/api/item': (request, response) => {
        requests.item = {authorization: request.headers.authorization, accept: request.headers.accept};
        response.writeHead(200, {'Content-Type': 'application/json'});
        response.end(JSON.stringify({'பொருள்': {'பெயர்': 'பேனா'}}));
      },
      // Never answered (the connection ends with the server): only the request's time-out ends it.
      '/api/slow': () => {},
    }};
  }
  return {};
}

// Recorded instead of leaving the page or touching the machine's clipboard.
export function pageStubs() {
  // Every text the page draws, so that a test waits for a text rather than reading pixels.
  // and where it was drawn last, across the page (from its left to its right edge, whatever its alignment).
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  window.irvamDrawnTexts = new Set();
  window.irvamDrawnTextAt = new Map();
  CanvasRenderingContext2D.prototype.fillText = function(text, x, ...rest) {
    window.irvamDrawnTexts.add(String(text));
    const width = this.measureText(String(text)).width;
    const left = this.textAlign == 'center' ? x - width / 2 : this.textAlign == 'right' || this.textAlign == 'end' ? x - width : x;
    const shift = this.getTransform().e;
    window.irvamDrawnTextAt.set(String(text), {left: left + shift, right: left + width + shift});
    return fillText.call(this, text, x, ...rest);
  };
  window.open = (address, target) => { (window.irvamOpened = window.irvamOpened || []).push([address, target]); };
  Object.defineProperty(navigator, 'clipboard', {
    value: {writeText: text => { (window.irvamCopied = window.irvamCopied || []).push(text); return Promise.resolve(); }},
  });
}
