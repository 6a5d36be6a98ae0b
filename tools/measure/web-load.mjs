// Time from navigation to the first frame and to the title screen of the web build, cold
// (fresh profile) and warm (second visit, cached pack), in headless Chromium.
//   NODE_PATH=<folder with playwright-core> node tools/measure/web-load.mjs URL [runs]
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const url = process.argv[2] || "http://127.0.0.1:8918/";
const runs = Number(process.argv[3] || 3);
const TITLE = 2;  // the home screen's scene number

async function visit(page) {
  await page.goto(url);
  await page.waitForFunction((t) => window.vgSceneShownAt && window.vgSceneShownAt[t] !== undefined,
                             TITLE, { timeout: 60000 });
  return page.evaluate((t) => ({
    firstScene: Math.min(...Object.values(window.vgSceneShownAt)),
    title: window.vgSceneShownAt[t],
  }), TITLE);
}

for (let run = 0; run < runs; ++run) {
  const profile = mkdtempSync(join(tmpdir(), "vg-web-load-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  const page = context.pages()[0] || (await context.newPage());
  const cold = await visit(page);
  const warm = await visit(page);
  console.log(`run ${run + 1}: cold first frame ${cold.firstScene.toFixed(0)} ms, title ` +
              `${cold.title.toFixed(0)} ms; warm first frame ${warm.firstScene.toFixed(0)} ms, ` +
              `title ${warm.title.toFixed(0)} ms`);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
