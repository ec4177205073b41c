// The web page's sound in headless Chromium: the sound-check page (tests/web/sound_check.cpp)
// plays a looping ramp hard left at half volume on the first key press, which also starts the
// page's audio context; the test reads back what the page's script processor played and holds
// it to the mix's rule: each frame's left sample is the ramp's × 0.5 × √2 (the near side's
// gain at pan -1), its right sample 0, period after period.
//
//   node tests/web/audio_browser_test.mjs PAGE_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {openDemo, requirePage} from './browser.mjs';

const [pageFolder] = process.argv.slice(2);
const FILES = ['sound_check.html', 'page.js', 'page.css', 'kestrune-sound-check.js', 'kestrune-sound-check.wasm',
  'kestrune-sound-check.data'];
const PERIOD = 200;
const GAIN = 0.5 * Math.SQRT2;
const FRAMES_CHECKED = 8000;

function fail(message) {
  console.error(`FAILED: ${message}`);
  process.exit(1);
}

requirePage(pageFolder, FILES);

const {page, problems, close} = await openDemo(pageFolder, {path: 'sound_check.html', viewport: {width: 400, height: 320}});
try {
  await page.click('#canvas');
  await page.keyboard.press('a');
  await page.waitForFunction(() => Module.kestruneSound, null, {timeout: 10000});
  const {rate, voice} = await page.evaluate(() => Module.kestruneSound);
  if (!(rate > 0)) fail(`the page has no audio device (rate ${rate})`);
  if (!(voice > 0)) fail(`playSound refused the ramp (${voice})`);
  await page.waitForFunction(() => Module.kestruneAudio && Module.kestruneAudio.context.state === 'running', null,
    {timeout: 10000}).catch(() => fail('the audio context never started'));
  await page.evaluate(() => { Module.kestruneAudio.capture = []; });
  await page.waitForFunction((frames) => {
    const blocks = Module.kestruneAudio.capture;
    return blocks.reduce((sum, [left]) => sum + left.length, 0) >= frames;
  }, FRAMES_CHECKED + 4096, {timeout: 20000}).catch(() => fail('the page played too little sound'));
  const captured = await page.evaluate(() => {
    const blocks = Module.kestruneAudio.capture;
    Module.kestruneAudio.capture = null;
    const left = [], right = [];
    for (const [l, r] of blocks) { left.push(...l); right.push(...r); }
    return {left, right};
  });
  const {left, right} = captured;
  let first = left.findIndex((x) => x !== 0);
  if (first < 0) fail(`the page played ${left.length} silent frames`);
  if (left.length - first < FRAMES_CHECKED) fail(`only ${left.length - first} frames sounded`);
  // Where in the ramp the capture began: its values are all different.
  const phase = Math.round(left[first] / GAIN * 400) - 1;
  let wrong = 0;
  for (let f = 0; f < FRAMES_CHECKED; ++f) {
    const expected = ((phase + f) % PERIOD + 1) / 400 * GAIN;
    if (Math.abs(left[first + f] - expected) > 1e-6 || right[first + f] !== 0) {
      if (wrong < 5) console.error(`frame ${f}: ${left[first + f]}, ${right[first + f]} where ${expected}, 0 was due`);
      ++wrong;
    }
  }
  if (wrong) fail(`${wrong} of ${FRAMES_CHECKED} frames differ from the rule`);
  if (problems.length) fail(problems.join('; '));
  console.log(`web sound: ${FRAMES_CHECKED} frames at ${rate} Hz as the rule says, from frame ${first} of the capture`);
} finally {
  await close();
}
