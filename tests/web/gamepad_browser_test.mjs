// The web demo's gamepads in headless Chromium, with navigator.getGamepads scripted: a pad in
// the standard mapping moves between the pages with its d-pad and shoulders, as the keys do;
// a pad without the standard mapping is not read. The canvas's own pixels tell the pages
// apart: page 1 at rest is the same picture before and after the round trip.
//
//   node tests/web/gamepad_browser_test.mjs PAGE_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {existsSync} from 'node:fs';

import {CHROMIUM, missingPageFiles, openDemo} from './browser.mjs';
import {decodePng} from './png.mjs';

const [pageFolder] = process.argv.slice(2);
const DEADLINE_MS = 20000;

function fail(message) {
  console.error(`FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

if (!existsSync(CHROMIUM)) {
  console.log(`skipped: no Chromium at ${CHROMIUM}`);
  process.exit(77);
}
const missing = missingPageFiles(pageFolder);
if (missing.length) {
  console.error(`FAILED: the page is not built (${missing.join(', ')} missing in ${pageFolder}): run make web`);
  process.exit(1);
}

// The pads the page finds: window.kstPads, set by the test; a pad is a plain object shaped as
// the Gamepad API's.
const SCRIPTED_PADS = () => {
  window.kstPads = [null, null, null, null];
  window.kstMakePad = (id, mapping) => ({
    id, index: 0, connected: true, mapping, timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  });
  Object.defineProperty(Navigator.prototype, 'getGamepads', {value: () => window.kstPads, configurable: true});
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const demo = await openDemo(pageFolder, {initScript: SCRIPTED_PADS}).catch((error) => fail(String(error)));
const {page} = demo;

async function canvasPixels() {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64')).rgb;
}
const same = (a, b) => a.length === b.length && a.every((value, i) => value === b[i]);

// The picture once the page has shown no new frame for half a second (Module.kestrune.shown
// counts the frames that went onto the canvas), and it is the same picture as before.
async function atRest() {
  const shown = () => page.evaluate(() => Module.kestrune.shown);
  const until = Date.now() + DEADLINE_MS;
  let last = await canvasPixels(), frames = await shown();
  while (Date.now() < until) {
    await sleep(500);
    const now = await canvasPixels(), nowFrames = await shown();
    if (nowFrames === frames && same(now, last)) return now;
    last = now;
    frames = nowFrames;
  }
  fail('the picture never came to rest');
}

// Presses and releases button `button` of the pad in slot `slot`, a few frames apart.
async function press(slot, button) {
  await page.evaluate(([s, b]) => { window.kstPads[s].buttons[b] = {pressed: true, touched: true, value: 1}; }, [slot, button]);
  await sleep(150);
  await page.evaluate(([s, b]) => { window.kstPads[s].buttons[b] = {pressed: false, touched: false, value: 0}; }, [slot, button]);
}

const DPAD_RIGHT = 15, LEFT_SHOULDER = 4;
try {
  const page1 = await atRest();
  await page.evaluate(() => { window.kstPads[1] = window.kstMakePad('Scripted odd pad', ''); });
  await sleep(300);
  await press(1, DPAD_RIGHT);
  await sleep(1000);
  const after = await canvasPixels();
  if (!same(after, page1)) fail(`a pad without the standard mapping moved the page (${after.filter((v, i) => v !== page1[i]).length} values differ)`);
  console.log('a pad without the standard mapping is not read');

  await page.evaluate(() => { window.kstPads[0] = window.kstMakePad('Scripted pad (STANDARD GAMEPAD)', 'standard'); });
  await sleep(300);
  await press(0, DPAD_RIGHT);
  const page2 = await atRest();
  if (same(page2, page1)) fail('the d-pad did not move to the next page');
  console.log('d-pad right: the next page');

  await press(0, LEFT_SHOULDER);
  const back = await atRest();
  if (!same(back, page1)) fail('the left shoulder did not go back to page 1');
  console.log('left shoulder: back to page 1, the same picture');
  if (demo.problems.length) fail(demo.problems.join('; '));
} finally {
  await demo.close();
}
