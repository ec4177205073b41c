// The web demo in headless Chromium: the first page comes to rest, Space plays a transition
// to the next page, a click on an arrow another, and each page at rest shows on the canvas
// the pixels that demo-frames renders for it on the headless backend (the canvas is shown at
// 2×; every second screen pixel is taken back). A press dragged off the canvas and released
// there, and a press from outside released on an arrow, switch nothing. Escape ends the demo,
// the page says so and starts it again on request. The page fits a laptop, a short window and
// a phone held both ways, and on the phone a tap on each arrow switches pages and leaves no
// cursor picture and no lit arrow behind.
//
//   node tests/web/browser_test.mjs PAGE_FOLDER DEMO_FRAMES ASSETS_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed. With KESTRUNE_SCREENSHOTS set to a
// folder, a screenshot of the page at each window size is saved there.

import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {frameCounters, openDemo, requirePage} from './browser.mjs';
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

requirePage(pageFolder);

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

// Window sizes the page must fit whole: canvas, caption, arrows and the hint in view without
// scrolling. `scale` is what the canvas must be shown at: a whole multiple, or at least that.
const LAPTOP = {width: 1400, height: 1100};  // room for 2×: the main run's pixels are checked there
const SIZES = [
  {name: 'laptop', viewport: {width: 1366, height: 768}, scale: 1, whole: true},
  {name: 'short window', viewport: {width: 800, height: 500}, scale: 0.8},
  {name: 'phone, portrait', viewport: {width: 390, height: 844}, scale: 0.55, touch: true},
  {name: 'phone, landscape', viewport: {width: 844, height: 390}, scale: 0.6, touch: true},
];

// The canvas and the hint wholly inside the window, the canvas at `scale` or more (at a whole
// multiple exactly, when `whole`); a screenshot kept when asked for.
async function checkFit(page, size) {
  const {viewport} = size;
  await page.setViewportSize(viewport);
  await sleep(200);
  const inView = (b) => b && b.x >= 0 && b.y >= 0 && b.x + b.width <= viewport.width + 0.5 &&
      b.y + b.height <= viewport.height + 0.5;
  const canvasBox = await page.locator('#canvas').boundingBox();
  const hintBox = await page.locator('#hint').boundingBox();
  const where = `${size.name} (${viewport.width}×${viewport.height})`;
  if (!inView(canvasBox)) fail(`${where}: the canvas is not wholly in view: ${JSON.stringify(canvasBox)}`);
  if (!inView(hintBox)) fail(`${where}: the hint is not wholly in view: ${JSON.stringify(hintBox)}`);
  const scale = canvasBox.width / WIDTH;
  if (size.whole ? Math.abs(scale - size.scale) > 1e-6 : scale < size.scale) {
    fail(`${where}: the canvas is shown at ${scale.toFixed(3)}×, not ${size.whole ? '' : 'at least '}${size.scale}×`);
  }
  if (process.env.KESTRUNE_SCREENSHOTS) {
    writeFileSync(join(process.env.KESTRUNE_SCREENSHOTS, `page-${viewport.width}x${viewport.height}.png`),
                  await page.screenshot());
  }
  console.log(`${where}: the page fits, the canvas at ${scale.toFixed(2)}×`);
  return canvasBox;
}

const button = pngSize(readFileSync(join(assets, 'images', 'button.png')));
const arrowX = {next: WIDTH - button.width - 50, previous: 50};
const arrowY = Math.round((HEIGHT - button.height) / 2);
// The hit point (the pointer moved by the cursor's offset) low on the right of an arrow's
// disc: the pointer itself then sits 5 px up and left of it.
const arrowPoint = (which) => ({
  x: arrowX[which] + (button.width * 3) / 4 - 5,
  y: arrowY + (button.height * 3) / 4 - 5,
});

const demo = await openDemo(pageFolder, {viewport: LAPTOP}).catch((error) => fail(String(error)));
const {page} = demo;
const canvas = page.locator('#canvas');
let box = await canvas.boundingBox();
let scale = box.width / WIDTH;

// The canvas as shown, taken back to its own pixels: one screen pixel of each scale × scale
// block, which at a whole multiple holds that pixel alone.
const shot = async () => {
  const picture = decodePng(await canvas.screenshot());
  const k = picture.width / WIDTH;
  if (!Number.isInteger(k) || picture.height !== HEIGHT * k) fail(`the canvas shows ${picture.width}×${picture.height}`);
  if (k === 1) return picture.rgb;
  const rgb = new Uint8Array(WIDTH * HEIGHT * 3);
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      const from = (y * k * picture.width + x * k) * 3;
      rgb.set(picture.rgb.subarray(from, from + 3), (y * WIDTH + x) * 3);
    }
  }
  return rgb;
};

async function waitForPage(n, take = shot) {
  const until = Date.now() + DEADLINE_MS;
  let last;
  while (Date.now() < until) {
    last = await take();
    if (atRest(last, reference(n))) return;
    await sleep(100);
  }
  const where = [];
  const {far, near} = compare(last, reference(n), where);
  fail(`page ${n} did not come to rest with the headless pixels: ${far} differ (${near} more by 1), at ${where.join(', ')}`);
}

// After an input on page `from` that leads to page `to`: a frame that is neither page shows
// the transition playing, then `to` comes to rest with the headless pixels.
async function checkTransition(from, to, take = shot) {
  let between = false;
  const until = Date.now() + DEADLINE_MS;
  while (Date.now() < until) {
    const now = await take();
    if (atRest(now, reference(to))) break;
    const fromOld = difference(now, reference(from)), fromNew = difference(now, reference(to));
    if (fromOld >= UNDER_WAY && fromNew >= UNDER_WAY) between = true;
    await sleep(50);
  }
  if (!between) fail(`no frame of the transition from page ${from} to page ${to} was seen`);
  await waitForPage(to, take);
}

// No switch begins: for longer than a transition lasts, every frame is page `n`, no pixel off
// by more than 1 (an arrow that was lit leaves more than NEAR_PIXELS off by 1 behind it, the
// same alpha-blend rounding as above).
async function checkStaysOn(n, what) {
  await sleep(200);  // the pointer's last move drawn
  const until = Date.now() + 2500;
  while (Date.now() < until) {
    const where = [];
    if (compare(await shot(), reference(n), where).far > 0) fail(`${what} switched the page: ${where.join(', ')}`);
    await sleep(100);
  }
}

// Screen position of framebuffer pixel (x, y): the middle of its block.
const onScreen = (x, y) => ({x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale});

async function pointAt(x, y) {
  pointer = {x, y};
  const at = onScreen(x, y);
  await page.mouse.move(at.x, at.y);
}

async function waitUntilLit(idle) {
  const litUntil = Date.now() + DEADLINE_MS;
  while (atRest(await shot(), idle)) {
    if (Date.now() > litUntil) fail('the arrow did not light up under the pointer');
    await sleep(50);
  }
}

// The canvas's own pixels, as the page put them there (RGB), whatever size it is shown at.
async function canvasPixels(p) {
  const url = await p.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64')).rgb;
}

// The phone: a tap on an arrow of page `from` leads to page `to`; once there the canvas's own
// pixels are the headless page exactly, with no cursor picture and no lit arrow anywhere.
async function tapArrow(phone, which, from, to) {
  const {page: p} = phone;
  const tapBox = await p.locator('#canvas').boundingBox();
  const k = tapBox.width / WIDTH;
  const point = arrowPoint(which);
  await p.touchscreen.tap(tapBox.x + (point.x + 5.5) * k, tapBox.y + (point.y + 5.5) * k);
  pointer = {x: -1000, y: -1000};  // nothing is left out of the comparison
  const pixels = () => canvasPixels(p);
  await checkTransition(from, to, pixels);
  await sleep(300);  // the pointer nudge after the switch has been taken
  await waitForPage(to, pixels);
}

let phone;
try {
  if (!Number.isInteger(scale) || scale < 2) fail(`at ${LAPTOP.width}×${LAPTOP.height} the canvas is shown at ${scale}×, not 2×`);
  await waitForPage(1);
  console.log(`page 1 at rest with the headless pixels, shown at ${scale}×`);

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

  // The next arrow lights up under the pointer; then a click plays the transition to page 3.
  await pointAt(arrowPoint('next').x, arrowPoint('next').y);
  await waitUntilLit(reference(2));
  await page.mouse.down();
  await page.mouse.up();
  await pointAt(600, 430);
  await checkTransition(2, 3);
  console.log('click on the next arrow: a transition, then page 3 with the headless pixels');

  // Pressed on the arrow, dragged off the canvas, released there: no switch, and the button is
  // not left pressed, so a press from outside the canvas released on the arrow switches
  // nothing either.
  await pointAt(arrowPoint('next').x, arrowPoint('next').y);
  await waitUntilLit(reference(3));
  await page.mouse.down();
  const outside = {x: box.x + box.width + 30, y: box.y + box.height / 2};
  await page.mouse.move(outside.x, outside.y, {steps: 5});
  await page.mouse.up();
  await pointAt(600, 430);
  await checkStaysOn(3, 'a press released off the canvas');
  await page.mouse.move(outside.x, outside.y);
  await page.mouse.down();
  const onArrow = onScreen(arrowPoint('next').x, arrowPoint('next').y);
  await page.mouse.move(onArrow.x, onArrow.y, {steps: 5});
  await page.mouse.up();
  await pointAt(600, 430);
  await checkStaysOn(3, 'a press from outside released on the arrow');
  console.log('presses released off the canvas, or begun off it, switch nothing');

  if ((await page.locator('#progress').isVisible())) fail('the progress bar is still shown once the demo runs');

  await page.keyboard.press('Escape');
  await page.waitForFunction(() => Module.kestrunePhase === 'ended', null, {timeout: DEADLINE_MS})
      .catch(() => fail('Escape did not end the demo'));
  const status = await page.locator('#message').textContent();
  if (status !== 'The demo has ended.') fail(`the page says "${status}" after the end`);
  console.log('Escape: the page says the demo has ended');

  await page.locator('#again').click();
  await page.waitForFunction(() => Module.kestrunePhase === 'running', null, {timeout: DEADLINE_MS})
      .catch(() => fail('"Start again" did not start the demo'));
  await pointAt(600, 430);
  await waitForPage(1);
  await page.keyboard.press('Space');
  await checkTransition(1, 2);
  console.log('"Start again": the demo starts anew on page 1, and Space works');

  for (const size of SIZES.filter((s) => !s.touch)) await checkFit(page, size);
  if (demo.problems.length) fail(`problems on the page: ${demo.problems.join('; ')}`);

  phone = await openDemo(pageFolder, {viewport: SIZES[2].viewport, deviceScaleFactor: 3, touch: true});
  await waitForPage(1, () => canvasPixels(phone.page));
  const hint = await phone.page.locator('#hint').textContent();
  if (!/tap/i.test(hint)) fail(`the phone's hint does not speak of taps: "${hint}"`);
  for (const size of SIZES.filter((s) => s.touch)) {
    await checkFit(phone.page, size);
    await tapArrow(phone, 'next', 1, 2);
    await tapArrow(phone, 'previous', 2, 1);
    console.log(`${size.name}: a tap on each arrow switches the page, leaving no cursor or lit arrow`);
  }
  if (phone.problems.length) fail(`problems on the phone's page: ${phone.problems.join('; ')}`);
  console.log('1 passed, 0 failed');
} catch (error) {
  if (!process.exitCode) console.error(`FAILED: ${error.message ?? error}`);
  process.exitCode = 1;
} finally {
  await demo.close();
  if (phone) await phone.close();
  rmSync(work, {recursive: true, force: true});
}
