// Runs one command of a hand-in's (a compile, a program, a driver) in a scratch folder, isolated
// and limited. Under bubblewrap: every namespace unshared, no capability, a session of its own,
// dead with its parent, a cleared environment, only /usr (and the /lib, /lib64, /bin links)
// read-only, a minimal /proc and /dev, a small tmpfs /tmp, and the scratch folder the only
// writable place, seen as /lavoro. As root, each run first becomes an unprivileged user of its own
// (setpriv), one per slot of the pool, so that the process limit counts that run alone and
// bubblewrap's mounts cannot be undone; as an ordinary user, that user in a user namespace. The
// limits are rlimits that prlimit sets on the command inside: CPU time, address space (none for
// AddressSanitizer, which reserves terabytes: its own hard_rss_limit_mb stands in), file size and
// processes; besides, a wall time past which the whole process group is killed. Standard output
// goes to a file beside the scratch folder, so the file size limit caps it too.
'use strict';

const fs = require('fs');
const os = require('os');
const { spawn, spawnSync } = require('child_process');

const BWRAP = '/usr/bin/bwrap';
const SETPRIV = '/usr/bin/setpriv';
const PRLIMIT = '/usr/bin/prlimit';
// The first user id of the slots when running as root.
const UID_BASE = 61000;
// Where the scratch folder appears inside the sandbox.
const DENTRO = '/lavoro';
const PATH_MINIMO = '/usr/bin:/bin';
// When the processes of a run still going are counted (a loop of forks has filled its limit by then).
const CONTA_MS = [1000, 3000];
// The size of the sandbox's own /tmp.
const TMP_BYTE = 64 * 1024 * 1024;

function comeRoot() {
  return typeof process.getuid === 'function' && process.getuid() === 0;
}

// The user ids this process has taken, slot by slot (as root). A user id is taken by a file of its
// name in PRENOTAZIONI holding the pid that took it, so that two runs of the tool at once never
// share one; a file whose process is gone is taken over.
const PRENOTAZIONI = '/run/verifica-utenti';
const UID_QUANTI = 1000;
const presi = [];
// Every user id this process has reserved (a slot's earlier ones included), released at exit.
const prenotati = [];

function vivo(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (e) {
    return e.code === 'EPERM';
  }
}

function prendiUid() {
  fs.mkdirSync(PRENOTAZIONI, { recursive: true, mode: 0o755 });
  for (let uid = UID_BASE; uid < UID_BASE + UID_QUANTI; uid++) {
    if (prenotati.includes(uid)) continue;
    const file = PRENOTAZIONI + '/' + uid;
    for (let prova = 0; prova < 2; prova++) {
      try {
        fs.writeFileSync(file, String(process.pid), { flag: 'wx' });
        if (!prenotati.length) process.on('exit', lasciaUid);
        prenotati.push(uid);
        return uid;
      } catch (e) {
        let pid = 0;
        try { pid = Number(fs.readFileSync(file, 'utf8')); } catch (e2) { /* gone meanwhile */ }
        if (pid && vivo(pid)) break;
        fs.rmSync(file, { force: true });
      }
    }
  }
  throw new Error('nessun utente libero tra ' + UID_BASE + ' e ' + (UID_BASE + UID_QUANTI - 1));
}

function lasciaUid() {
  for (const uid of prenotati) fs.rmSync(PRENOTAZIONI + '/' + uid, { force: true });
}

// The user id a slot's runs have: its own when root, else the caller's.
function uidDi(slot) {
  if (!comeRoot()) return process.getuid();
  while (presi.length <= slot) presi.push(prendiUid());
  return presi[slot];
}

// bubblewrap's arguments for a run in `cartella`.
function argomentiBwrap(cartella) {
  return [
    '--unshare-all', '--cap-drop', 'ALL', '--new-session', '--die-with-parent', '--clearenv',
    '--ro-bind', '/usr', '/usr',
    '--symlink', 'usr/lib', '/lib', '--symlink', 'usr/lib64', '/lib64', '--symlink', 'usr/bin', '/bin',
    '--proc', '/proc', '--dev', '/dev',
    '--size', String(TMP_BYTE), '--tmpfs', '/tmp',
    '--bind', cartella, DENTRO,
    '--remount-ro', '/',
    '--chdir', DENTRO,
  ];
}

// prlimit's options for the limits { cpuS, memoriaMB (null: none), fileMB, processi }.
function argomentiLimiti(limiti) {
  const a = [
    '--cpu=' + limiti.cpuS + ':' + (limiti.cpuS + 1),
    '--fsize=' + limiti.fileMB * 1024 * 1024,
    '--nproc=' + limiti.processi,
    '--core=0',
  ];
  if (limiti.memoriaMB) a.push('--as=' + limiti.memoriaMB * 1024 * 1024);
  return a;
}

// The program and arguments that run `argv` (a program and its arguments, paths relative to the
// scratch folder) in `cartella` for `slot`, in the isolation `modo` ('bwrap' or 'nessuno'), with
// the environment `ambiente` (an object) and the limits.
function comando(modo, slot, cartella, argv, ambiente, limiti) {
  const dentro = [PRLIMIT, ...argomentiLimiti(limiti), '--', ...argv];
  const variabili = { PATH: PATH_MINIMO, LANG: 'C.UTF-8', HOME: modo === 'bwrap' ? DENTRO : cartella, ...ambiente };
  if (modo !== 'bwrap') {
    return { programma: PRLIMIT, argomenti: dentro.slice(1), cwd: cartella, env: variabili };
  }
  const env = [];
  for (const [k, v] of Object.entries(variabili)) env.push('--setenv', k, v);
  const bwrap = [BWRAP, ...argomentiBwrap(cartella), ...env, '--', ...dentro];
  if (!comeRoot()) return { programma: BWRAP, argomenti: bwrap.slice(1), cwd: '/', env: {} };
  const uid = String(uidDi(slot));
  return {
    programma: SETPRIV,
    argomenti: ['--reuid=' + uid, '--regid=' + uid, '--clear-groups', '--inh-caps=-all', '--', ...bwrap],
    cwd: '/', env: {},
  };
}

// Gives the scratch folder (and all it holds) to the slot's user, readable by it alone.
function consegnaCartella(cartella, slot) {
  if (!comeRoot()) return;
  const uid = uidDi(slot);
  const giro = (p) => {
    fs.lchownSync(p, uid, uid);
    const st = fs.lstatSync(p);
    if (st.isDirectory()) for (const f of fs.readdirSync(p)) giro(p + '/' + f);
  };
  giro(cartella);
  fs.chmodSync(cartella, 0o700);
}

// How this machine can isolate: { modo: 'bwrap' } when bubblewrap makes its namespaces here (as
// root, also setpriv and prlimit are needed), else { modo: null, motivo } saying why not.
function provaIsolamento() {
  for (const p of [BWRAP, PRLIMIT].concat(comeRoot() ? [SETPRIV] : [])) {
    if (!fs.existsSync(p)) return { modo: null, motivo: 'manca ' + p };
  }
  const cartella = fs.mkdtempSync(os.tmpdir() + '/verifica-prova-');
  try {
    fs.chmodSync(cartella, 0o755);
    consegnaCartella(cartella, 0);
    const c = comando('bwrap', 0, cartella, ['/usr/bin/true'], {}, { cpuS: 2, memoriaMB: 256, fileMB: 1, processi: 16 });
    const r = spawnSync(c.programma, c.argomenti, { cwd: c.cwd, env: c.env, encoding: 'utf8', timeout: 10000 });
    if (r.status === 0) return { modo: 'bwrap' };
    return { modo: null, motivo: 'bubblewrap non riesce a creare i suoi spazi dei nomi: ' + (r.stderr || r.error || '').toString().trim() };
  } finally {
    fs.rmSync(cartella, { recursive: true, force: true });
  }
}

// Runs one command. `opzioni`: { modo, slot, cartella, argv, ambiente, limiti, tempoMs (wall time),
// ingresso (a host path for standard input, or null for none), errori (a host path that takes
// standard error, or null to drop it) }. Resolves to { stato, segnale, uscita (Buffer), troppa (the
// output reached the file size limit), scaduto (the wall time ran out), tempoMs, processi (the
// most the run had at once, as root; else 0) }. A status of bubblewrap past 128 is the signal that
// ended the command (bubblewrap reports it so). The slot's leftovers are ended first.
async function esegui(opzioni) {
  await sgombra(opzioni.slot);
  return eseguiSgombro(opzioni);
}

function eseguiSgombro(opzioni) {
  const { modo, slot, cartella, argv, ambiente = {}, limiti, tempoMs, ingresso = null, errori = null } = opzioni;
  consegnaCartella(cartella, slot);
  const c = comando(modo, slot, cartella, argv, ambiente, limiti);
  const uscita = cartella + '.uscita';
  const fd = [ingresso ? fs.openSync(ingresso, 'r') : 'ignore', fs.openSync(uscita, 'w'), errori ? fs.openSync(errori, 'w') : 'ignore'];
  const inizio = process.hrtime.bigint();
  return new Promise((risolvi) => {
    const figlio = spawn(c.programma, c.argomenti, { cwd: c.cwd, env: c.env, detached: true, stdio: fd });
    for (const x of fd) if (typeof x === 'number') fs.closeSync(x);
    let scaduto = false;
    let processi = 0;
    const uccidi = () => {
      try { process.kill(-figlio.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
    };
    const sveglia = setTimeout(() => { scaduto = true; uccidi(); }, tempoMs);
    const conta = CONTA_MS.map((ms) => setTimeout(() => { processi = Math.max(processi, processiDi(slot, figlio.pid)); }, ms));
    const fine = (r) => {
      clearTimeout(sveglia);
      for (const t of conta) clearTimeout(t);
      uccidi();
      if (r.segnale || scaduto || r.stato === null || processi > 1) sporchi.add(slot);
      const letta = fs.readFileSync(uscita);
      fs.rmSync(uscita, { force: true });
      const troppa = r.segnale === os.constants.signals.SIGXFSZ && letta.length >= limiti.fileMB * 1024 * 1024;
      const ms = Number((process.hrtime.bigint() - inizio) / 1000000n);
      risolvi({ ...r, uscita: letta, troppa, scaduto, tempoMs: ms, processi });
    };
    figlio.on('error', (e) => fine({ stato: null, segnale: null, errore: e.message }));
    figlio.on('close', (codice, segnale) => {
      let stato = codice;
      let sig = segnale ? os.constants.signals[segnale] : null;
      if (modo === 'bwrap' && codice !== null && codice > 128 && codice < 128 + 65) {
        sig = codice - 128;
        stato = null;
      }
      fine({ stato, segnale: sig });
    });
  });
}

// The processes of the slot's user, when that user is the slot's alone (as root): none else. With
// `radice`, only those that descend from it (the run's bubblewrap): what an earlier run of the slot
// left, still dying, is not this run's.
function pidDi(slot, radice = null) {
  if (!comeRoot()) return [];
  const uid = String(uidDi(slot));
  const padri = new Map();
  for (const pid of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const stato = fs.readFileSync('/proc/' + pid + '/status', 'utf8');
      const u = /\nUid:\s+(\d+)/.exec(stato);
      const p = /\nPPid:\s+(\d+)/.exec(stato);
      if (u && u[1] === uid) padri.set(Number(pid), p ? Number(p[1]) : 0);
    } catch (e) { /* gone meanwhile */ }
  }
  if (radice === null) return [...padri.keys()];
  const discende = (pid) => {
    for (let n = 0; pid && n < 64; n++, pid = padri.get(pid)) if (pid === radice) return true;
    return false;
  };
  return [...padri.keys()].filter(discende);
}
const processiDi = (slot, radice) => pidDi(slot, radice).length;

// The slots whose last run may have left processes: all but those that ended by themselves.
const sporchi = new Set();

// Ends every process left of the slot's user (as root), so that the next run of the slot starts
// with none: the processes of a sandbox die with it, but not at once.
async function sgombra(slot) {
  if (!sporchi.delete(slot)) return;
  for (let i = 0; i < 200; i++) {
    const rimasti = pidDi(slot);
    if (!rimasti.length) return;
    for (const pid of rimasti) {
      try { process.kill(pid, 'SIGKILL'); } catch (e) { /* gone meanwhile */ }
    }
    await new Promise((r) => setTimeout(r, 10));
  }
  // Some would not go (still being torn down, or held): the slot takes a user id it never had, so
  // that they count neither against its next run's process limit nor in its count.
  if (comeRoot() && pidDi(slot).length) presi[slot] = prendiUid();
}

// The sentence of the report on how the code ran.
function descrizione(modo, limitiEsecuzione) {
  if (modo !== 'bwrap') {
    return 'senza isolamento: il codice della consegna è stato eseguito come l\'utente ' + process.getuid() +
      ', con i soli limiti di tempo, memoria, uscita e processi (opzione --senza-isolamento)';
  }
  const utente = comeRoot() ? 'ogni compilazione ed esecuzione con un utente senza privilegi tutto suo (da ' + UID_BASE + ' in su)'
    : 'come l\'utente ' + process.getuid() + ' in uno spazio dei nomi utente suo';
  return 'in isolamento con bubblewrap (tutti gli spazi dei nomi separati, nessuna capacità, solo /usr in sola lettura, ' +
    'la cartella di lavoro la sola scrivibile), ' + utente + '; limiti per caso: tempo di CPU ' + limitiEsecuzione.cpuS +
    ' s almeno, memoria ' + limitiEsecuzione.memoriaMB + ' MiB, file ' + limitiEsecuzione.fileMB + ' MiB, ' +
    limitiEsecuzione.processi + ' processi';
}

module.exports = { esegui, provaIsolamento, comando, comeRoot, uidDi, descrizione, DENTRO, UID_BASE };
