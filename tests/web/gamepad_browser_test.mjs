// The web demo's gamepads in headless Chromium, with navigator.getGamepads scripted: a pad in
// the standard mapping moves between the pages with its d-pad and shoulders, as the keys do;
// a pad without the standard mapping is not read. The canvas's own pixels tell the pages
// apart: page 1 at rest is the same picture before and after the round trip.
//
//   node tests/web/gamepad_browser_test.mjs PAGE_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {openDemo, requirePage} from './browser.mjs';
import {decodePng} from './png.mjs';

const [pageFolder] = process.argv.slice(2);
const DEADLINE_MS = 20000;

function fail(message) {
  console.error(`FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

requirePage(pageFolder);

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

const setButton = (slot, button, down) => page.evaluate(([s, b, d]) => {
  window.kstPads[s].buttons[b] = {pressed: d, touched: d, value: d ? 1 : 0};
}, [slot, button, down]);

// Holds button `button` of the pad in slot `slot` down until the picture changes (a
// transition has begun: the demo ignores input while one plays) or `holdMs` have passed, then
// lets go. True when the picture changed.
async function press(slot, button, holdMs = DEADLINE_MS) {
  const before = await canvasPixels();
  await setButton(slot, button, true);
  const until = Date.now() + holdMs;
  let changed = false;
  while (!changed && Date.now() < until) {
    await sleep(50);
    changed = !same(await canvasPixels(), before);
  }
  await setButton(slot, button, false);
  return changed;
}

// At rest: no new frame for half a second, twice over (a page that stalls under load for half
// a second mid-transition is not taken for one at rest).
async function settled() {
  await atRest();
  return atRest();
}

const DPAD_RIGHT = 15, LEFT_SHOULDER = 4;
try {
  const page1 = await settled();
  await page.evaluate(() => { window.kstPads[1] = window.kstMakePad('Scripted odd pad', ''); });
  if (await press(1, DPAD_RIGHT, 1000)) fail('a pad without the standard mapping moved the page');
  console.log('a pad without the standard mapping is not read');

  await page.evaluate(() => { window.kstPads[0] = window.kstMakePad('Scripted pad (STANDARD GAMEPAD)', 'standard'); });
  if (!(await press(0, DPAD_RIGHT))) fail('the d-pad did not move to the next page');
  const page2 = await settled();
  if (same(page2, page1)) fail('the d-pad did not move to the next page');
  console.log('d-pad right: the next page');

  if (!(await press(0, LEFT_SHOULDER))) fail('the left shoulder did not start a transition');
  const back = await settled();
  if (!same(back, page1)) fail('the left shoulder did not go back to page 1');
  console.log('left shoulder: back to page 1, the same picture');
  if (demo.problems.length) fail(demo.problems.join('; '));
} finally {
  await demo.close();
}
