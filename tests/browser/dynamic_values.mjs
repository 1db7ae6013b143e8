// Values keep their kind in a web application's logic: a table of cases run by a press handler in Chromium, an uncaught run-time error and deep recursion.
import assert from 'node:assert/strict';
import path from 'node:path';

import {centre, colourBox, serveSite} from './apps.mjs';
import {decodePng} from './png.mjs';

// The press handler's values: a list, a map, variables given values of two kinds, a value read from a list, a joined
// text kept in the list.
const SETUP = [
  'l = [3, 2.5, "அ", பொய், மெய், [1, 2]]',
  'm = {"எண்": 4, "பதின்மம்": 1.5, "உரை": "ஆ", "கொடி": பொய்}',
  'x = 0',
  'x = 2.5',
  'v = 1',
  'v = "இ"',
  'வி = l[1]',
  'l.சேர்("ஈ" கூட்டு "உ")',
];

// [name, what the handler prints after "name=" (an expression, or statements that print it themselves), the line expected].
export const DYNAMIC_CASES = [
  // arithmetic
  ['list-int-plus-decimal', 'l[0] கூட்டு l[1]', '5.500000'],
  ['map-int-times', 'm["எண்"] பெருக்கு 2', '8'],
  ['map-decimal-minus', 'm["பதின்மம்"] கழி 0.5', '1.000000'],
  ['list-decimal-divided', 'l[1] வகு 2', '1.250000'],
  ['mixed-variable-decimal', 'x பெருக்கு 2', '5.000000'],
  ['variable-from-list', 'வி பெருக்கு 2', '5.000000'],
  // join
  ['join-list-map-texts', 'l[2] கூட்டு m["உரை"]', 'அஆ'],
  ['join-text-truth', 'l[2] கூட்டு மெய்', 'அமெய்'],
  ['join-literal-list-int', '"எண் " கூட்டு l[0]', 'எண் 3'],
  ['join-mixed-variable-text', 'v கூட்டு 1', 'இ1'],
  ['joined-text-kept-in-list', 'l[6] கூட்டு "!"', 'ஈஉ!'],
  // comparison and equality
  ['list-int-greater', 'l[0] பெரிது 2', 'மெய்'],
  ['list-text-equal', 'l[2] சமம் "அ"', 'மெய்'],
  ['map-decimal-less-list-int', 'm["பதின்மம்"] சிறிது l[0]', 'மெய்'],
  ['list-decimal-greater-map-decimal', 'l[1] பெரிது m["பதின்மம்"]', 'மெய்'],
  ['list-false-equals-false', 'l[3] சமம் பொய்', 'மெய்'],
  ['map-false-equals-true', 'm["கொடி"] சமம் மெய்', 'பொய்'],
  // conditions: பொய் from a list or map is false in every form
  ['if-list-false', ['எனில் l[3]:', '    அச்சிடு "if-list-false=தவறு"', 'இல்லை:', '    அச்சிடு "if-list-false=சரி"'], 'சரி'],
  ['not-list-false', 'இல்லை l[3]', 'மெய்'],
  ['or-list-truths', 'l[3] அல்லது l[4]', 'மெய்'],
  ['and-list-map-truths', 'l[4] மற்றும் m["கொடி"]', 'பொய்'],
  ['conditional-map-false', 'm["கொடி"] எனில் "தவறு" இல்லைஎனில் "சரி"', 'சரி'],
  ['while-list-false', ['j = 0', 'சுற்று l[3]:', '    j = j கூட்டு 1', 'அச்சிடு "while-list-false=", j'], '0'],
  // printing and a built-in
  ['print-truths', ['அச்சிடு "print-truths=", l[3], " ", m["கொடி"], " ", l[4]'], 'பொய் பொய் மெய்'],
  ['length-of-element', 'நீளம்(l[5])', '2'],
  // a kind the operation cannot take: the coded error, caught
  ['text-minus-number', ['முயற்சி:', '    r = l[2] கழி 1', 'பிடி பிழை:', '    அச்சிடு "text-minus-number=", பிழை'],
   'ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!'],
  ['list-plus-number', ['முயற்சி:', '    r = l[5] கூட்டு 1', 'பிடி பிழை:', '    அச்சிடு "list-plus-number=", பிழை'],
   'ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!'],
  // Addresses are small numbers in WebAssembly: no number near the module's data is taken for a text or truth value.
  ['numbers-near-addresses', ['தவறு = 0', 'n = [0]', 'i = 0', 'சுற்று i சிறிது 400000:', '    n[0] = i',
                              '    எனில் இல்லை (n[0] கூட்டு 1 சமம் i கூட்டு 1):', '        தவறு = தவறு கூட்டு 1',
                              '    i = i கூட்டு 1', 'அச்சிடு "numbers-near-addresses=", தவறு'], '0'],
];

const indent = lines => lines.map(line => '            ' + line).join('\n');

function caseLines([name, printed]) {
  return Array.isArray(printed) ? printed : ['அச்சிடு "' + name + '=", ' + printed];
}

export function dynamicValuesApp() {
  return `வலைதளம் வகைகள்(
    தலைமை(இணைய_தலைப்பு: "வகைகள்", பின்னணி: "#101820")
    குமரி(
        நெடுவரிசை(
            பொத்தான்("சோதி", பின்னணி: "#E53935", அழுத்தினால்: சோதனைகள்())
            பொத்தான்("பிழை", பின்னணி: "#1E88E5", அழுத்தினால்: பிடிக்காத_பிழை())
            பொத்தான்("ஆழம்", பின்னணி: "#43A047", அழுத்தினால்: ஆழச்_சோதனை())
        )
    )
    வரையறை(
        செயல் சோதனைகள்():
${indent([...SETUP, ...DYNAMIC_CASES.flatMap(caseLines), 'அச்சிடு "முடிவு=முடிந்தது"'])}
        செயல் பிடிக்காத_பிழை():
            l = ["அ", 1]
            அச்சிடு "முன்=", l[1] கூட்டு 1
            அச்சிடு "பின்=", l[0] கழி 1
        செயல் ஆழம்(n):
            எனில் n சமம் 0:
                திரும்பு 0
            y = ஆழம்(n கழி 1)
            திரும்பு (y பெருக்கு 3 கூட்டு n) மீதி 1000
        செயல் ஆழச்_சோதனை():
            அச்சிடு "ஆழம்=", ஆழம்(100)
            அச்சிடு "ஆழம்=", ஆழம்(1000000)
            அச்சிடு "இது அச்சாகாது"
    )
)
`;
}

const RED_BUTTON = [229, 57, 53], BLUE_BUTTON = [30, 136, 229], GREEN_BUTTON = [67, 160, 71];
const STACK_EXHAUSTED = '🚨 ஞவ-381: அடுக்கு மீறல் பிழை (Stack Overflow).';
const NOT_NUMBERS = '🚨 ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!';

async function pressButton(page, colour) {
  const box = colourBox(decodePng(await page.screenshot({type: 'png'})), colour);
  assert.ok(box, 'the button of colour ' + colour + ' is drawn');
  await page.mouse.click(...centre(box));
}

// Waits for the page's console line that passes the test, unless it came already (`messages` holds every line).
async function messageArrives(page, messages, test, what) {
  if (!messages.some(test)) {
    await page.waitForEvent('console', {predicate: line => test({type: line.type(), text: line.text()}), timeout: 60000})
              .catch(() => {});
  }
  assert.ok(messages.some(test), what + ': ' + JSON.stringify(messages));
}

// The page's own lines: the template's polls for a new version meet no /version on this plain server.
const own = messages => messages.filter(message => !/Failed to load resource/.test(message.text));

const framePassesOrStops = page => page.evaluate(() => Module.irvamFrameStats().frames);

// Waits until the browser has offered the page `count` animation frames: a running program draws in each of them.
const browserFramesPass = (page, count) => page.evaluate(count => new Promise(resolve => {
  const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

// The site built by `buildSource`, opened in fresh pages by `openApp` (each press ends or changes the program).
export async function testDynamicValues({tool, work, browser, buildSource, openApp}) {
  const site = await buildSource(tool, path.join(work, 'site'), dynamicValuesApp());
  assert.ok(site, 'the web build succeeds');
  const server = await serveSite(site);
  try {
    // Every case of the table, in the frame of one press.
    let {page, messages} = await openApp(browser, server.address);
    await pressButton(page, RED_BUTTON);
    await messageArrives(page, messages, message => message.text == 'முடிவு=முடிந்தது', 'the press handler runs to its end');
    const printed = new Map(messages.filter(message => message.type == 'log' && message.text.includes('='))
                                    .map(message => [message.text.slice(0, message.text.indexOf('=')),
                                                     message.text.slice(message.text.indexOf('=') + 1)]));
    const wrong = DYNAMIC_CASES.filter(([name, , expected]) => printed.get(name) !== expected)
                               .map(([name, , expected]) => name + ': ' + JSON.stringify(printed.get(name)) + ', expected ' + expected);
    assert.deepEqual(wrong, [], 'every case gives its one right answer');
    assert.deepEqual(own(messages).filter(message => message.type != 'log'), [], 'no errors');
    await page.close();

    // A run-time error outside every try block: the lines before it, then its coded line as the page's error; the
    // program ends without a trap.
    ({page, messages} = await openApp(browser, server.address));
    await pressButton(page, BLUE_BUTTON);
    await messageArrives(page, messages, message => message.text == NOT_NUMBERS, 'the uncaught error is reported');
    const texts = own(messages).map(message => message.type + ' ' + message.text);
    assert.deepEqual(texts, ['log முன்=2', 'error ' + NOT_NUMBERS], 'the output before the error is kept, nothing after it');
    await page.close();

    // Recursion deeper than the stack: ஞவ-381 reported, what was printed before kept, no trap.
    ({page, messages} = await openApp(browser, server.address));
    await pressButton(page, GREEN_BUTTON);
    await messageArrives(page, messages, message => message.text == STACK_EXHAUSTED, 'deep recursion is reported');
    assert.deepEqual(own(messages).map(message => message.type + ' ' + message.text),
                     ['log ஆழம்=450', 'error ' + STACK_EXHAUSTED], 'the output before the overflow is kept');
    const frames = await framePassesOrStops(page);
    await browserFramesPass(page, 10);
    assert.equal(await framePassesOrStops(page), frames, 'the ended program draws no more frames');
    await page.close();
  } finally {
    server.stop();
  }
}
