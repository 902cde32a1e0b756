// The isolation of verifica (verifica/lib/isolamento.js): what a command run there sees, can do
// and is stopped at. As root, each run has an unprivileged user of its own.
//
//   node --test tests/verifica/isolamento.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const isolamento = require('../../verifica/lib/isolamento');

const LIMITI = { cpuS: 2, memoriaMB: 256, fileMB: 1, processi: 8 };
const modo = isolamento.provaIsolamento().modo;
const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-isolamento-'));
fs.chmodSync(radice, 0o711);
test.after(() => fs.rmSync(radice, { recursive: true, force: true }));

// Runs `sh -c comando` in a fresh scratch folder with `altro` over the default options.
async function esegui(comando, altro = {}) {
  const cartella = fs.mkdtempSync(path.join(radice, 'caso-'));
  return isolamento.esegui({
    modo, slot: 3, cartella, argv: ['/usr/bin/sh', '-c', comando], limiti: LIMITI, tempoMs: 10000, ...altro,
  });
}
const testo = (r) => r.uscita.toString();

test('bubblewrap isolates here', () => assert.equal(modo, 'bwrap'));

test('a run has a user of its own, unprivileged, and no capability', async () => {
  const r = await esegui('id -u; grep CapEff /proc/self/status');
  const [uid, cap] = testo(r).trim().split('\n');
  assert.notEqual(uid, '0');
  if (isolamento.comeRoot()) {
    assert.equal(uid, String(isolamento.uidDi(3)));
    assert.ok(Number(uid) >= isolamento.UID_BASE);
  }
  assert.match(cap, /CapEff:\s+0+$/);
});

test('two runs of the tool at once never share a user id', { skip: !isolamento.comeRoot() && 'not root' }, () => {
  const mio = isolamento.uidDi(0);
  const codice = 'console.log(require(' + JSON.stringify(require.resolve('../../verifica/lib/isolamento')) + ').uidDi(0))';
  const altro = spawnSync(process.execPath, ['-e', codice], { encoding: 'utf8' });
  assert.equal(altro.status, 0, altro.stderr);
  assert.notEqual(Number(altro.stdout), mio);
});

test('it sees /usr and its own folders only, with a cleared environment', async () => {
  const r = await esegui('ls /; echo ---; env | cut -d= -f1 | sort');
  const [radici, variabili] = testo(r).split('---\n');
  assert.deepEqual(radici.trim().split('\n'), ['bin', 'dev', 'lavoro', 'lib', 'lib64', 'proc', 'tmp', 'usr']);
  assert.deepEqual(variabili.trim().split('\n').filter((v) => v !== 'PWD' && v !== 'SHLVL' && v !== '_'), ['HOME', 'LANG', 'PATH']);
});

test('nothing outside the scratch folder is written or removed', async () => {
  const fuori = path.join(radice, 'da_non_toccare');
  fs.writeFileSync(fuori, 'resta');
  const r = await esegui('rm -f ' + fuori + '; echo x > ' + fuori + '.nuovo; echo x > /usr/scritto; (echo x > /scritto) 2>/dev/null && echo radice-scritta; ' +
    'echo x > /lavoro/mio && echo scritto-dentro; rm -rf /lavoro/.. 2>/dev/null; ls /tmp/verifica-* 2>&1 | head -1');
  assert.equal(fs.readFileSync(fuori, 'utf8'), 'resta');
  assert.equal(fs.existsSync(fuori + '.nuovo'), false);
  assert.equal(fs.existsSync('/usr/scritto'), false);
  assert.match(testo(r), /scritto-dentro/);
  assert.doesNotMatch(testo(r), /radice-scritta/);
  assert.match(testo(r), /No such file/);
});

test('a run is stopped at its limits', async (t) => {
  const casi = [
    ['CPU time', 'while :; do :; done', {}, (r) => assert.equal(r.segnale, os.constants.signals.SIGXCPU)],
    ['wall time, the whole group killed', 'sleep 60 & sleep 60', { tempoMs: 500 }, (r) => { assert.ok(r.scaduto); assert.ok(r.tempoMs < 5000); }],
    ['output, capped by the file size', 'yes', {}, (r) => { assert.ok(r.troppa); assert.equal(r.uscita.length, 1024 * 1024); }],
    ['file size', 'head -c 3000000 /dev/zero > f', {}, (r) => assert.equal(r.segnale, os.constants.signals.SIGXFSZ)],
    ['processes', 'for i in 1 2 3 4 5 6 7 8 9 10 11 12; do sleep 2 & done 2>&1; wait', {}, (r) => assert.match(testo(r), /fork|Resource|cannot/i)],
    ['memory', 'x=$(head -c 300000000 /dev/zero | tr "\\0" a) 2>/dev/null && echo tenuto', {}, (r) => assert.doesNotMatch(testo(r), /tenuto/)],
  ];
  for (const [nome, comando, altro, verifica] of casi) {
    await t.test(nome, async () => verifica(await esegui(comando, altro)));
  }
});
