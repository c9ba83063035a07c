// Starts Debian's chromium (or LEAPWAY_CHROMIUM) headless for the browser test and the web benchmark,
// with a new empty profile and no traffic of its own.
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {execFileSync} from "node:child_process";
import puppeteer from "puppeteer-core";

function findChromium() {
  if (process.env.LEAPWAY_CHROMIUM) return process.env.LEAPWAY_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {
      // not on PATH
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium (scripts/setup --web) or set LEAPWAY_CHROMIUM");
}

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), "leapway-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required"];
  // Chromium will not start as root with its sandbox; nobody else needs it turned off.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, userDataDir: profile, args});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}
