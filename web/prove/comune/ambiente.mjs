// What every group runs in: prova.mjs's command line, puppeteer-core, one temporary folder (the
// browser's profile and the inputs a group writes, removed on every way out) and the browser,
// launched in Italian.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// ---- Arguments --------------------------------------------------------------------------------

const argomenti = process.argv.slice(2);
export const opzioni = { server: false };
const posizionali = [];
for (let i = 0; i < argomenti.length; i++) {
  const a = argomenti[i];
  if (a === '--server') opzioni.server = true;
  else if (a.startsWith('--')) opzioni[a.slice(2)] = argomenti[++i];
  else posizionali.push(a);
}
export const [gruppo, programma] = posizionali;
if (!gruppo || !opzioni.pagina || !opzioni.sorgenti) {
  console.error('uso: node prova.mjs <gruppo> [<programma>] --pagina <cartella> --sorgenti <cartella>');
  process.exit(2);
}
export const navigatore = opzioni.navigatore || 'chromium';
const predefiniti = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };
if (!predefiniti[navigatore]) {
  console.error('navigatore sconosciuto: ' + navigatore + ' (chromium o firefox)');
  process.exit(2);
}
const eseguibile = opzioni.eseguibile || predefiniti[navigatore];

let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch (e) {
  console.error('puppeteer-core non trovato: eseguire "npm ci" nella cartella web/ (.ci/run lo fa). ' + e.message);
  process.exit(1);
}

// ---- Temporary profile, removed on every way out -------------------------------------------

// One folder for the browser's profile and the inputs a group writes.
export const temporanea = fs.mkdtempSync(path.join(os.tmpdir(), 'strutture-web-'));
const profilo = path.join(temporanea, 'profilo');
// The browser, once launched.
export let browser = null;
export function pulisci() {
  try {
    // Chromium's helpers may still be writing there for a moment after the browser has gone.
    fs.rmSync(temporanea, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  } catch (e) {
    console.error('impossibile rimuovere ' + temporanea + ': ' + e.message);
  }
}
process.on('exit', pulisci);
for (const segnale of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(segnale, () => {
    const fine = () => process.exit(128 + os.constants.signals[segnale]);  // 'exit' cleans up
    const figlio = browser && browser.process();
    if (!figlio || figlio.exitCode !== null) fine();
    figlio.once('exit', fine);
    figlio.kill('SIGKILL');
    setTimeout(fine, 3000);
  });
}

// ---- The browser ------------------------------------------------------------------------------

// Each browser in Italian, with a profile of its own in the temporary folder. Chromium's flags
// are its own; Firefox takes its settings as preferences, written by puppeteer into the profile.
// `tocco`: Firefox's pointer made coarse, as a phone's (Chromium's touch is set for each page, by
// its viewport).
function avvio({ tocco = false } = {}) {
  const comune = { executablePath: eseguibile, headless: true, userDataDir: profilo, env: { ...process.env, LANGUAGE: 'it' } };
  if (navigatore === 'firefox') {
    const puntatore = tocco ? { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 } : {};
    return { ...comune, browser: 'firefox', extraPrefsFirefox: { 'intl.accept_languages': 'it-IT, it', ...puntatore } };
  }
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--no-default-browser-check', '--lang=it-IT'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { ...comune, args };
}

export async function avviaNavigatore(impostazioni) {
  browser = await puppeteer.launch(avvio(impostazioni));
}

export async function chiudiNavigatore() {
  if (browser) await browser.close().catch(() => browser.process()?.kill('SIGKILL'));
}
