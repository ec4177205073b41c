// The web demo in headless Chromium: the first page comes to rest, Space plays a transition
// to the next page, a click on an arrow another, and each page at rest shows on the canvas
// the pixels that demo-frames renders for it on the headless backend. Escape ends the
// demo and the page says so.
//
//   node tests/web/browser_test.mjs PAGE_FOLDER DEMO_FRAMES ASSETS_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {CHROMIUM, frameCounters, missingPageFiles, openDemo} from './browser.mjs';
import {decodePng, pngSize} from './png.mjs';

const [pageFolder, demoFrames, assets] = process.argv.slice(2);
const WIDTH = 640, HEIGHT = 480;
const UNDER_WAY = 2000;  // pixels: a frame this far from both pages is a frame of the transition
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

const work = mkdtempSync(join(tmpdir(), 'kestrune-browser-test-'));
execFileSync(demoFrames, ['--assets', assets, work], {stdio: 'ignore'});
const reference = (page) => decodePng(readFileSync(join(work, `page${page}.png`))).rgb;

// The custom cursor (at most 32 × 32, 5 px right of and below the pointer) is drawn over the
// page and is no part of a reference: comparisons leave out the box around it.
let pointer = {x: 0, y: 0};
function underCursor(x, y) {
  return x >= pointer.x - 8 && x <= pointer.x + 42 && y >= pointer.y - 8 && y <= pointer.y + 42;
}

// Pixels of `shot` (RGB) unlike `expected`, outside the cursor, in two counts: `far` pixels
// differ by more than 1 in some channel, `near` ones by 1 at most. The first few far places go
// into `where`, for the failure message.
function compare(shot, expected, where = []) {
  let far = 0, near = 0;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (underCursor(x, y)) continue;
      const i = (y * WIDTH + x) * 3;
      const gap = Math.max(Math.abs(shot[i] - expected[i]), Math.abs(shot[i + 1] - expected[i + 1]),
                           Math.abs(shot[i + 2] - expected[i + 2]));
      if (gap === 0) continue;
      if (gap === 1) {
        ++near;
        continue;
      }
      if (++far <= 4) where.push(`(${x}, ${y}): ${shot.subarray(i, i + 3).join(' ')} for ${expected.subarray(i, i + 3).join(' ')}`);
    }
  }
  return {far, near};
}

// A page at rest is drawn over whatever the transition before it left in the window, and the
// engine's alpha blend of an opaque picture is not quite blind to that: on the headless backend
// too, page 2 after Space differs from its reference in up to 12 pixels, by 1, for 1 seed in 5.
// So the page at rest must match exactly but for at most NEAR_PIXELS pixels off by 1.
const NEAR_PIXELS = 64;
function atRest(shot, expected, where) {
  const {far, near} = compare(shot, expected, where);
  return far === 0 && near <= NEAR_PIXELS;
}
const difference = (shot, expected) => {
  const {far, near} = compare(shot, expected);
  return far + near;
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const demo = await openDemo(pageFolder).catch((error) => fail(String(error)));
const {page} = demo;
const canvas = page.locator('#canvas');
const box = await canvas.boundingBox();
const shot = async () => {
  const picture = decodePng(await canvas.screenshot());
  if (picture.width !== WIDTH || picture.height !== HEIGHT) fail(`the canvas shows ${picture.width}×${picture.height}`);
  return picture.rgb;
};

async function waitForPage(n) {
  const until = Date.now() + DEADLINE_MS;
  let last;
  while (Date.now() < until) {
    last = await shot();
    if (atRest(last, reference(n))) return;
    await sleep(100);
  }
  const where = [];
  const {far, near} = compare(last, reference(n), where);
  fail(`page ${n} did not come to rest with the headless pixels: ${far} differ (${near} more by 1), at ${where.join(', ')}`);
}

// After an input on page `from` that leads to page `to`: a frame that is neither page shows
// the transition playing, then `to` comes to rest with the headless pixels.
async function checkTransition(from, to) {
  let between = false;
  const until = Date.now() + DEADLINE_MS;
  while (Date.now() < until) {
    const now = await shot();
    if (atRest(now, reference(to))) break;
    const fromOld = difference(now, reference(from)), fromNew = difference(now, reference(to));
    if (fromOld >= UNDER_WAY && fromNew >= UNDER_WAY) between = true;
    await sleep(50);
  }
  if (!between) fail(`no frame of the transition from page ${from} to page ${to} was seen`);
  await waitForPage(to);
}

async function pointAt(x, y) {
  pointer = {x, y};
  await page.mouse.move(box.x + x + 0.5, box.y + y + 0.5);
}

try {
  await waitForPage(1);
  console.log('page 1 at rest with the headless pixels');

  // At rest nothing new is shown, however often the loop presents.
  const before = await frameCounters(page);
  await sleep(500);
  const after = await frameCounters(page);
  if (after.presented <= before.presented) fail('the frame loop is not running');
  if (after.shown !== before.shown) fail(`${after.shown - before.shown} identical frames were shown again`);
  console.log(`at rest: ${after.presented - before.presented} frames presented in 0.5 s, none shown again`);

  await page.keyboard.press('Space');
  await checkTransition(1, 2);
  console.log('Space: a transition, then page 2 with the headless pixels');

  // The next arrow: the hit point (the pointer moved by the cursor's offset) low on the right
  // of the button's disc; once it lights up, a click plays the transition to page 3.
  const button = pngSize(readFileSync(join(assets, 'images', 'button.png')));
  const arrowX = WIDTH - button.width - 50, arrowY = Math.round((HEIGHT - button.height) / 2);
  await pointAt(arrowX + (button.width * 3) / 4 - 5, arrowY + (button.height * 3) / 4 - 5);
  const idle = reference(2);
  const litUntil = Date.now() + DEADLINE_MS;
  while (atRest(await shot(), idle)) {
    if (Date.now() > litUntil) fail('the next arrow did not light up under the pointer');
    await sleep(50);
  }
  await page.mouse.down();
  await page.mouse.up();
  await pointAt(600, 430);
  await checkTransition(2, 3);
  console.log('click on the next arrow: a transition, then page 3 with the headless pixels');

  await page.keyboard.press('Escape');
  await page.waitForFunction(() => Module.kestrunePhase === 'ended', null, {timeout: DEADLINE_MS})
      .catch(() => fail('Escape did not end the demo'));
  const status = await page.locator('#status').textContent();
  if (status !== 'The demo has ended.') fail(`the page says "${status}" after the end`);
  if (demo.problems.length) fail(`errors on the page: ${demo.problems.join('; ')}`);
  console.log('Escape: the page says the demo has ended');
  console.log('1 passed, 0 failed');
} catch (error) {
  if (!process.exitCode) console.error(`FAILED: ${error.message ?? error}`);
  process.exitCode = 1;
} finally {
  await demo.close();
  rmSync(work, {recursive: true, force: true});
}
