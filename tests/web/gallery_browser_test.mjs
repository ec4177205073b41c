// The web gallery in headless Chromium: the first picture at rest, a dissolve chosen with
// keys, paused and stepped to 0.5 s, a click on a small button, Space playing on to the second
// picture, Escape and "Start again", and the page on a phone. The canvas is held, outside the
// gallery's bands and plot, to the frames gallery-frames renders on the headless backend.
//
//   node tests/web/gallery_browser_test.mjs PAGE_FOLDER GALLERY_FRAMES ASSETS_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {openDemo, requirePage} from './browser.mjs';
import {decodePng} from './png.mjs';

const [pageFolder, galleryFrames, assets] = process.argv.slice(2);
const WIDTH = 640, HEIGHT = 480;
const DEADLINE_MS = 20000;
const GALLERY_FILES = ['gallery.html', 'page.js', 'page.css', 'kestrune-gallery.js', 'kestrune-gallery.wasm', 'kestrune-gallery.data'];

function fail(message) {
  console.error(`FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

requirePage(pageFolder, GALLERY_FILES);

const work = mkdtempSync(join(tmpdir(), 'kestrune-gallery-test-'));
for (const transition of [['fade', '0', '0', '2', '0', '2'], ['dissolve', '5', '8', '2', '0.5']])
  execFileSync(galleryFrames, ['--assets', assets, work, ...transition], {stdio: 'ignore'});
const reference = (name) => decodePng(readFileSync(join(work, `${name}.png`))).rgb;

// The top band, the bottom band and the plot: the gallery's own drawing over the transition.
function underOverlay(x, y) {
  return y < 52 || y >= 440 || (x >= 492 && x < 632 && y >= 326 && y < 434);
}

// Pixels of `shot` (RGB) unlike `expected` outside the overlay.
function differing(shot, expected) {
  let count = 0;
  for (let y = 0; y < HEIGHT; ++y)
    for (let x = 0; x < WIDTH; ++x) {
      const i = (y * WIDTH + x) * 3;
      if (!underOverlay(x, y) && (shot[i] !== expected[i] || shot[i + 1] !== expected[i + 1] || shot[i + 2] !== expected[i + 2]))
        ++count;
    }
  return count;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const gallery = await openDemo(pageFolder, {path: 'gallery.html'}).catch((error) => fail(String(error)));
const {page} = gallery;
const canvas = page.locator('#canvas');
const box = await canvas.boundingBox();
const shot = async () => {
  const picture = decodePng(await canvas.screenshot());
  if (picture.width !== WIDTH || picture.height !== HEIGHT) fail(`the canvas shows ${picture.width}×${picture.height}`);
  return picture.rgb;
};

async function waitFor(name) {
  const until = Date.now() + DEADLINE_MS;
  let off;
  while (Date.now() < until) {
    off = differing(await shot(), reference(name));
    if (off === 0) return;
    await sleep(100);
  }
  fail(`${name} did not appear with the headless pixels: ${off} differ`);
}

async function press(key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

try {
  await waitFor('fade-0000');
  console.log('the first picture at rest with the headless pixels');

  // Dissolve, down-left, out bounce, 2 s; paused and stepped sixteen times to 0.5 s.
  await press('w', 8);
  await press('s', 5);
  await press('x', 8);
  await press('p');
  await press('ArrowRight', 16);
  await waitFor('dissolve-0500');
  console.log('a dissolve paused and stepped to 0.5 s shows the headless frame');

  // The kind's ">" button (294…311, 6…23) moves the kind on: the top band changes.
  const band = (rgb) => rgb.subarray(0, 52 * WIDTH * 3);
  const before = band(await shot());
  await page.mouse.click(box.x + 302.5, box.y + 14.5);
  const until = Date.now() + DEADLINE_MS;
  while (Buffer.compare(Buffer.from(band(await shot())), Buffer.from(before)) === 0) {
    if (Date.now() > until) fail('a click on the kind\'s > button changed nothing');
    await sleep(50);
  }
  console.log('a click on a button changes the kind');

  await press('Space');
  await waitFor('fade-2000');
  console.log('Space plays on to the second picture');

  await press('Escape');
  await page.waitForFunction(() => Module.kestrunePhase === 'ended', null, {timeout: DEADLINE_MS})
      .catch(() => fail('Escape did not end the gallery'));
  const status = await page.locator('#message').textContent();
  if (status !== 'The gallery has ended.') fail(`the page says "${status}" after the end`);
  console.log('Escape: the page says the gallery has ended');

  await page.locator('#again').click();
  await page.waitForFunction(() => Module.kestrunePhase === 'running', null, {timeout: DEADLINE_MS})
      .catch(() => fail('"Start again" did not start the gallery'));
  await waitFor('fade-0000');
  if (gallery.problems.length) fail(`errors on the page: ${gallery.problems.join('; ')}`);
  console.log('"Start again": the gallery starts anew on the first picture');

  // A phone: the canvas shrunk to the width, the hint in view and speaking of taps.
  const phone = await openDemo(pageFolder, {path: 'gallery.html', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, touch: true})
      .catch((error) => fail(`on a phone: ${error}`));
  try {
    const hint = phone.page.locator('#hint');
    if (!/tap/i.test(await hint.innerText())) fail(`the phone's hint does not speak of taps: "${await hint.innerText()}"`);
    const [canvasBox, hintBox] = [await phone.page.locator('#canvas').boundingBox(), await hint.boundingBox()];
    if (canvasBox.x < 0 || canvasBox.x + canvasBox.width > 390 || hintBox.y + hintBox.height > 844)
      fail(`on a phone the page does not fit: canvas ${JSON.stringify(canvasBox)}, hint ${JSON.stringify(hintBox)}`);
  } finally {
    await phone.close();
  }
  console.log('on a phone the page fits and its hint speaks of taps');
  console.log('1 passed, 0 failed');
} catch (error) {
  if (!process.exitCode) console.error(`FAILED: ${error.message ?? error}`);
  process.exitCode = 1;
} finally {
  await gallery.close();
  rmSync(work, {recursive: true, force: true});
}
