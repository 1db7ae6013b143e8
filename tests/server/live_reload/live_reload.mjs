// Live reload end to end: a save of the source makes the open page reload itself with the new text.
// node live_reload.mjs <dev loop probe>; prints the save-to-new-text times; status 77 when Chromium is missing.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath, pathToFileURL} from 'node:url';

const SKIP = 77;
const CHROMIUM = process.env.IRVAM_CHROMIUM || '/usr/bin/chromium';
const probe = process.argv[2];

if (!fs.existsSync(CHROMIUM)) {
  console.log('no Chromium at ' + CHROMIUM);
  process.exit(SKIP);
}
// playwright-core from this folder (npm ci here) or from the browser tests' folder; skipped when neither has it.
async function loadPlaywright() {
  const here = path.dirname(fileURLToPath(import.meta.url));
  for (const folder of [here, path.join(here, '..', '..', 'browser')]) {
    try {
      const loaded = await import(pathToFileURL(createRequire(path.join(folder, 'package.json')).resolve('playwright-core')));
      return loaded.chromium ? loaded : loaded.default;
    } catch {
      // next folder
    }
  }
  console.log('playwright-core is not installed (npm ci in ' + here + ')');
  process.exit(SKIP);
}
const {chromium} = await loadPlaywright();

const folder = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'irvam-live-'));
const source = path.join(folder, 'app.இர்வம்');
const webApp = title => `வலைதளம் சோதனை(\n    தலைப்பு: "${title}"\n    தலைமை(இணைய_தலைப்பு: "அ")\n    குமரி()\n    வரையறை(\n        நிலை = 1\n    )\n)\n`;

// Saves with a modification time of its own, so that two saves within the file system's clock tick still differ.
let saves = 0;
function save(text) {
  fs.writeFileSync(source, text);
  const stamp = new Date(Date.now() + 1000 * ++saves);
  fs.utimesSync(source, stamp, stamp);
}

save(webApp('முதல்'));
// Launched first: a browser that cannot start leaves no development loop running.
const browser = await chromium.launch({
  executablePath: CHROMIUM,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
// Ports from a random place, so that parallel runs do not meet.
const firstPort = 20000 + Math.floor(Math.random() * 20000);
const loop = spawn(probe, ['app.இர்வம்', String(firstPort), 'live-page'], {cwd: folder, stdio: ['pipe', 'pipe', 'inherit']});
let output = '';
loop.stdout.on('data', chunk => { output += chunk.toString(); });

// Far beyond a loaded machine's delays, and met at once when all is well.
const PATIENCE = 30000;

async function until(condition, what, milliseconds = PATIENCE) {
  const deadline = Date.now() + milliseconds;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error('waited in vain for ' + what + '\n' + output);
    await new Promise(resolve => setTimeout(resolve, 10));
  }
}

try {
  await until(() => /<browser (http:\/\/localhost:\d+\/)>/.test(output), 'the browser address');
  const address = output.match(/<browser (http:\/\/localhost:\d+\/)>/)[1];
  const page = await browser.newPage();
  let versionPolls = 0;
  page.on('request', request => { if (request.url().startsWith(address + 'version')) versionPolls++; });
  await page.goto(address);
  const title = () => page.textContent('#title').catch(() => null);
  assert.equal(await title(), 'முதல்');

  // Several saves: the time from each save to the new text on the page.
  const times = [];
  const rebuilt = [];
  let requestAt = 0;
  page.on('request', request => { if (request.url() === address) requestAt = Date.now(); });
  const reloads = [];
  for (const word of ['இரண்டு', 'மூன்று', 'நான்கு', 'ஐந்து', 'ஆறு', 'ஏழு', 'எட்டு']) {
    const successes = output.split('[வெற்றி]').length;
    const before = Date.now();
    save(webApp(word));
    await until(() => output.split('[வெற்றி]').length > successes, 'the rebuild');
    rebuilt.push(Date.now() - before);
    await page.waitForFunction(text => document.querySelector('#title')?.textContent === text, word, {timeout: PATIENCE});
    times.push(Date.now() - before);
    reloads.push(Date.now() - requestAt);
  }

  // A failed rebuild keeps the last site; the next good save reloads the page.
  const builds = output.split('<build>').length;
  save('');
  await until(() => output.includes('[தோல்வி]'), 'the failed rebuild');
  const version = await (await fetch(address + 'version')).text();
  // Two of the page's version polls after it: a reload would have started by then.
  const polls = versionPolls;
  await until(() => versionPolls >= polls + 2, 'two version polls');
  assert.equal(await title(), 'எட்டு');
  assert.equal(await (await fetch(address + 'version')).text(), version);
  assert.equal(output.split('<build>').length, builds);
  save(webApp('ஒன்பது'));
  await page.waitForFunction(() => document.querySelector('#title')?.textContent === 'ஒன்பது', null, {timeout: PATIENCE});

  const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log('save to new text (ms): ' + times.join(' ') + '; median ' + median(times));
  console.log('save to rebuilt (ms), with the 50 ms watch: median ' + median(rebuilt) +
              '; page request to new text (ms): median ' + median(reloads) +
              '; the rest is the wait for the next 500 ms version poll');
  loop.stdin.write('q');
  const status = await new Promise(resolve => loop.on('exit', code => resolve(code)));
  assert.equal(status, 0);
  assert.match(output, /🛑/);
} finally {
  await browser.close();
  loop.kill('SIGKILL');
  fs.rmSync(folder, {recursive: true, force: true});
}
