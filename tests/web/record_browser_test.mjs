// Recording on the web page in headless Chromium: index.html?record, Space, Escape; once the
// demo has ended the page offers the session, which must be a whole recording holding the two
// key presses, and a page without ?record offers none.
//
//   node tests/web/record_browser_test.mjs PAGE_FOLDER
//
// Exits 77 (skipped) only where no Chromium is installed.

import {openDemo, requirePage} from './browser.mjs';

const [pageFolder] = process.argv.slice(2);
const DEADLINE_MS = 20000;

function fail(message) {
  console.error(`FAILED: ${message}`);
  process.exit(1);
}

requirePage(pageFolder);

// Plays Space, then Escape once the next page is at rest; the recording the page then offers, or null.
async function playAndEnd(path) {
  const {page, problems, close} = await openDemo(pageFolder, {path});
  try {
    await page.waitForTimeout(2500);  // the first transition, out of black
    await page.keyboard.press('Space');
    await page.waitForTimeout(2500);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.kestrunePhase === 'ended', null, {timeout: DEADLINE_MS});
    if (problems.length) fail(`the page reported: ${problems.join('; ')}`);
    return await page.evaluate(async () => {
      const link = document.getElementById('recording');
      return link ? (await fetch(link.href)).text() : null;
    });
  } finally {
    await close();
  }
}

const recording = await playAndEnd('index.html?record');
if (recording === null) fail('the page with ?record offered no recording');
const lines = recording.trimEnd().split('\n');
if (lines[0] !== 'kestrune-recording 1' || !lines[1].startsWith('seed ') || lines[2] !== 'window 640 480')
  fail(`the recording's header is ${JSON.stringify(lines.slice(0, 3))}`);
const frames = lines.filter((line) => line.startsWith('f ')).length;
if (lines[lines.length - 1] !== `end ${frames} quit`) fail(`the recording ends with "${lines[lines.length - 1]}" after ${frames} frames`);
const keys = lines.filter((line) => /^e \d+ 1 /.test(line)).map((line) => line.split(' ')[3]);
if (keys.join(',') !== '57,1') fail(`the recorded key presses are ${keys.join(',')}, not Space (57) and Escape (1)`);
console.log(`recorded ${frames} frames on the web page`);

if ((await playAndEnd('index.html')) !== null) fail('the page without ?record offered a recording');
console.log('the page without ?record records nothing');
