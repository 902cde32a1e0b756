// The group `portata <programma>`: every step of an input past a few hundred elements within reach.
// The phases are listed in the program's order, each a link (followed by keyboard) to its first
// step; "Vai al passo" shows step N, its number and a sentence about the input's own N-th element,
// which the drawing marks; "Prossimo della stessa operazione" lands on the next step of that
// operation in its phase, however far; "Ultimo" reaches the last; and each step shown is the one
// the drawing module gives in its whole answer; the audit with the phases listed. Steps whose
// window begins inside their phase mark the drawing as the whole input has it: the nodes inserted
// after step N faded, a tree's release marked and the nodes released before it faded (in the
// test's own postorder), a value of coda1's display numbered in the copy with those before it.
import { programma } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, eseguiTesto } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';
import { alberoDiRicerca, casuali } from '../comune/disegni.mjs';

// Each program's input, its phases in order, how many steps the first and the last have, and the
// step N to go to with what its sentence must say of the input (`detto`) and the key the drawing
// marks as new, if any; for the trees the keys in the order they are inserted (`ordine`), and for
// filvara a step of coda1's display to go to (`svuotato`: the number of the value it drains).
function caso(nome) {
  if (nome === 'main') {
    const v = casuali(1000, 7, 1000000);
    return {
      testo: v.join('\n') + '\n-1\n' + v[500] + '\n', fasi: ['inserimento', 'visita in preordine', 'ricerca', 'altezza', 'rilascio'],
      primi: 1000, ultimi: 1000, n: 640, detto: 'inseriscivalore(' + v[639] + ')', nuovo: v[639], ordine: v,
    };
  }
  if (nome === 'magazzino') {
    const c = casuali(400, 3, 32000);
    const righe = c.map((k) => k + ' 5');
    // A quantity refused early and one late: the next refused is far from the first.
    righe.splice(10, 0, c[2] + ' 32767');
    righe.splice(380, 0, c[3] + ' 32767');
    return {
      testo: righe.join('\n') + '\n0\n' + c[9] + '\n', fasi: ['acquisizione', 'ricerca', 'rilascio'],
      primi: 402, ultimi: 400, n: 321, detto: 'inserisci(' + c[319] + ', 5)', nuovo: c[319], ordine: righe.map((r) => Number(r.split(' ')[0])),
    };
  }
  if (nome === 'filvara') {
    const v = Array.from({ length: 2000 }, (_, i) => (i * 7919) % 10007);
    return {
      testo: v.join(' ') + ' -1\n', fasi: ['acquisizione', 'visualizzazione di coda1', 'assegnazione', 'visualizzazione di coda2', 'rilascio'],
      primi: 2000, ultimi: 4000, n: 1500, detto: 'incoda(' + v[1499] + ')', svuotato: 301,
    };
  }
  const parole = ['casa', 'mare', 'volpe', 'gatto', 'bosco', 'pane', 'luna'];
  let testo = '';
  for (let i = 0; testo.replace(/ /g, '').length < 400; i++) testo += parole[(i * 5) % parole.length] + (i % 9 === 8 ? '\n' : ' ');
  const tenuti = testo.replace(/ /g, '');
  const c = tenuti.charCodeAt(349);
  const nomeC = c === 10 ? 'a capo' : '«' + String.fromCharCode(c) + '»';
  return {
    testo, fasi: ['caricamento', 'epurazione', 'inversione', 'stampa', 'rilascio'],
    primi: tenuti.length + 1, ultimi: null, n: 350, detto: 'inslista(' + nomeC + ', fine)',
  };
}

// A number with its thousands apart, as the page writes it: "10.009".
const cifre = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');

// The step view as shown: its number line, its sentence, the step as the page holds it.
const mostrato = (pagina) => pagina.evaluate(() => ({
  numero: document.getElementById('passo-numero').textContent,
  testo: document.getElementById('passo-testo').textContent,
  passo: window.Passi.passo(),
  indice: window.Passi.indice(),
  nuovi: [...document.querySelectorAll('#tela g.nodo.passo-nuovo')].map((g) => Number(g.dataset.chiave)),
  rilasciati: [...document.querySelectorAll('#tela g.nodo.passo-rilasciato')].map((g) => Number(g.dataset.chiave)),
  sbiaditi: [...document.querySelectorAll('#tela g.nodo.passo-sbiadito')].map((g) => Number(g.dataset.chiave)).sort((a, b) => a - b),
  disegnati: [...document.querySelectorAll('#tela g.nodo')].map((g) => Number(g.dataset.chiave)).sort((a, b) => a - b),
  copia: [...document.querySelectorAll('#tela ol.fila[data-nome="copia"] li')].map((l) => l.className + ' ' + (l.dataset.ordine || '')),
}));
// Waits until the step shown has come from the module (a step outside the window is asked for).
const arrivato = (pagina) => pagina.waitForFunction(() => window.Passi.pronto() && window.strutture.disegnoPronto(), { timeout: ATTESA_MS });

export default async function gruppoPortata(url) {
  const pagina = await apri(url);
  try {
    const c = caso(programma);
    await eseguiTesto(pagina, programma, c.testo);
    await pagina.waitForFunction(() => window.strutture.esito().finito, { timeout: ATTESA_MS });
    await arrivato(pagina);
    // The module's whole answer for the same input, from a worker of the test's own, kept in the
    // page: of its steps the test takes only their phases and operations. (The whole of them is
    // tens of megabytes for filvara, whose release steps each list the queue left, and Firefox's
    // WebDriver BiDi does not hand a value that large back.)
    const intero = await pagina.evaluate(async (nome) => {
      const corsa = Pagina.esecuzione.mostrata;
      const [byte, fine] = nome === 'elenco' ? [corsa.elenco, 1] : [corsa.ingressoDato(), 1];
      const d = await Lavoratori.disegnatore(nome, 'prova');
      const r = JSON.parse(await d.chiedi('_passi', byte, [fine, 0, 1 << 30]));
      window.passiInteri = r.passi;
      return { totale: r.totale, fasi: r.fasi, passi: r.passi.map((p) => ({ fase: p.fase, operazione: p.operazione })) };
    }, programma);
    // The step shown against the module's own step of that number.
    const uguale = async (difetti, m, cosa) => {
      const stesso = await pagina.evaluate((i, passo) => JSON.stringify(passo) === JSON.stringify(window.passiInteri[i]), m.indice, m.passo);
      if (!stesso) difetti.push(cosa + ': il passo ' + (m.indice + 1) + ' mostrato non è quello del modulo');
    };

    const fasi = await pagina.$$eval('#elenco-fasi a', (a) => a.map((x) => ({ nome: x.textContent, primo: Number(x.dataset.primo), href: x.getAttribute('href') })));
    {
      const difetti = [];
      const nomi = fasi.map((f) => f.nome);
      if (JSON.stringify(nomi) !== JSON.stringify(c.fasi)) difetti.push('fasi ' + JSON.stringify(nomi) + ', attese ' + JSON.stringify(c.fasi));
      if (JSON.stringify(intero.fasi.map((f) => f.fase)) !== JSON.stringify(c.fasi)) difetti.push('fasi del modulo ' + intero.fasi.map((f) => f.fase).join(', '));
      const prima = intero.fasi[0];
      const ultima = intero.fasi[intero.fasi.length - 1];
      if (prima && prima.passi !== c.primi) difetti.push(prima.fase + ': ' + prima.passi + ' passi, attesi ' + c.primi);
      if (ultima && c.ultimi !== null && ultima.passi !== c.ultimi) difetti.push(ultima.fase + ': ' + ultima.passi + ' passi, attesi ' + c.ultimi);
      if (intero.totale !== intero.passi.length) difetti.push('il modulo conta ' + intero.totale + ' passi e ne dà ' + intero.passi.length);
      if (fasi.some((f) => !f.href)) difetti.push('una fase non è un collegamento');
      verifica('portata ' + programma + ': le fasi nell\'ordine del programma', difetti);
    }

    for (let i = 0; i < fasi.length; i++) {
      const difetti = [];
      const collegamento = (await pagina.$$('#elenco-fasi a'))[i];
      // The first by keyboard, the others by a click.
      if (i === 0) {
        await collegamento.focus();
        await pagina.keyboard.press('Enter');
      } else {
        await collegamento.click();
      }
      await arrivato(pagina);
      const m = await mostrato(pagina);
      // The phase's first step as the module counts it.
      const primo = intero.fasi[i] ? intero.fasi[i].primo : -1;
      if (m.indice !== primo) difetti.push('mostra il passo ' + (m.indice + 1) + ', non il ' + (primo + 1));
      if (!m.numero.includes(' · ' + fasi[i].nome + ' · ')) difetti.push('riga del numero: ' + m.numero);
      await uguale(difetti, m, 'fase');
      verifica('portata ' + programma + ': la fase «' + fasi[i].nome + '» porta al suo primo passo', difetti);
    }

    {
      const difetti = [];
      await pagina.$eval('#passo-scelto', (e, n) => { e.value = String(n); }, c.n);
      await pagina.focus('#passo-scelto');
      await pagina.keyboard.press('Enter');
      await arrivato(pagina);
      const m = await mostrato(pagina);
      if (!m.numero.startsWith('Passo ' + cifre(c.n) + ' di ' + cifre(intero.totale))) difetti.push('riga del numero: ' + m.numero);
      if (!m.testo.includes(c.detto)) difetti.push('il passo ' + c.n + ' dice «' + m.testo + '», non ' + c.detto);
      if (c.nuovo !== undefined && JSON.stringify(m.nuovi) !== JSON.stringify([c.nuovo])) difetti.push('il disegno segna come nuovo ' + JSON.stringify(m.nuovi) + ', non ' + c.nuovo);
      // The window begins inside the phase: the nodes the later insertions add, all of them, faded.
      if (c.ordine) {
        const dopo = m.disegnati.filter((k) => c.ordine.indexOf(k) > c.n - 1);
        if (dopo.length === 0 || JSON.stringify(m.sbiaditi) !== JSON.stringify(dopo)) difetti.push('sbiaditi ' + m.sbiaditi.length + ' nodi, attesi i ' + dopo.length + ' inseriti dopo il passo');
      }
      await uguale(difetti, m, 'vai al passo');
      verifica('portata ' + programma + ': «Vai al passo» ' + c.n, difetti);
    }

    if (c.ordine) {
      // A release in a window begun inside the release: the node it releases marked, and faded
      // all those released before it, in the postorder of the test's own tree.
      const difetti = [];
      const postordine = [];
      const visita = (n) => {
        if (!n) return;
        visita(n.sinistro);
        visita(n.destro);
        postordine.push(n.chiave);
      };
      visita(alberoDiRicerca(c.ordine.map((k) => [k, 0])).radice);
      const fase = intero.fasi[intero.fasi.length - 1];
      const k = 150;
      await pagina.$eval('#passo-scelto', (e, n) => { e.value = String(n); }, fase.primo + k + 1);
      await pagina.click('#passo-vai-bottone');
      await arrivato(pagina);
      const m = await mostrato(pagina);
      const prima = new Set(postordine.slice(0, k));
      const attesi = m.disegnati.filter((x) => prima.has(x));
      if (JSON.stringify(m.rilasciati) !== JSON.stringify([postordine[k]])) difetti.push('segnato come rilasciato ' + JSON.stringify(m.rilasciati) + ', non ' + postordine[k]);
      if (attesi.length === 0 || JSON.stringify(m.sbiaditi) !== JSON.stringify(attesi)) difetti.push('sbiaditi ' + m.sbiaditi.length + ' nodi, attesi i ' + attesi.length + ' già rilasciati');
      verifica('portata ' + programma + ': il rilascio n. ' + (k + 1) + ', da una finestra iniziata nella fase', difetti);
    }

    if (c.svuotato) {
      // A value coda1's display drains, in a window begun inside the phase: its box of the copy
      // numbered, all those before it dotted as drained.
      const difetti = [];
      const fase = intero.fasi[1];
      await pagina.$eval('#passo-scelto', (e, n) => { e.value = String(n); }, fase.primo + 2 + c.svuotato);
      await pagina.click('#passo-vai-bottone');
      await arrivato(pagina);
      const m = await mostrato(pagina);
      const attese = m.copia.map((_, k) => (k < c.svuotato - 1 ? 'passo-gia ' : k === c.svuotato - 1 ? 'passo-letto ' + c.svuotato : ' '));
      if (JSON.stringify(m.copia) !== JSON.stringify(attese)) difetti.push('caselle della copia: ' + JSON.stringify(m.copia.slice(c.svuotato - 3, c.svuotato + 1)));
      verifica('portata ' + programma + ': il valore ' + c.svuotato + ' svuotato dalla copia, da una finestra iniziata nella fase', difetti);
    }

    {
      // From the step whose next of the same operation, in its phase, is farthest.
      const difetti = [];
      const fase = (i) => intero.fasi.find((f) => i >= f.primo && i < f.primo + f.passi).fase;
      let da = -1;
      let a = -1;
      intero.passi.forEach((p, i) => {
        const j = intero.passi.findIndex((q, k) => k > i && q.operazione === p.operazione && fase(k) === fase(i));
        if (j >= 0 && j - i > a - da) [da, a] = [i, j];
      });
      await pagina.$eval('#passo-scelto', (e, n) => { e.value = String(n); }, da + 1);
      await pagina.click('#passo-vai-bottone');
      await arrivato(pagina);
      await pagina.click('#passo-stessa');
      await arrivato(pagina);
      const m = await mostrato(pagina);
      if (m.indice !== a) difetti.push('dal passo ' + (da + 1) + ' porta al ' + (m.indice + 1) + ', non al ' + (a + 1) + ' (' + intero.passi[da].operazione + ')');
      await uguale(difetti, m, 'prossimo');
      verifica('portata ' + programma + ': il prossimo della stessa operazione, dal passo ' + (da + 1) + ' al ' + (a + 1), difetti);
    }

    {
      const difetti = [];
      await pagina.click('#passo-ultimo');
      await arrivato(pagina);
      const m = await mostrato(pagina);
      if (m.indice !== intero.totale - 1) difetti.push('«Ultimo» mostra il passo ' + (m.indice + 1) + ' di ' + intero.totale);
      await uguale(difetti, m, 'ultimo');
      if (await pagina.$eval('#passo-avanti', (b) => !b.disabled)) difetti.push('«Avanti» attivo all\'ultimo passo');
      difetti.push(...await violazioni(pagina));
      verifica('portata ' + programma + ': l\'ultimo passo, e la verifica di accessibilità', difetti);
    }

    {
      // An answer that arrives while the keyboard is on a phase's link (the list is drawn again)
      // leaves the focus on that phase's link, not on the page.
      const difetti = [];
      const scelta = Math.min(1, fasi.length - 1);
      await (await pagina.$$('#elenco-fasi a'))[scelta].focus();
      await pagina.evaluate((nome) => Passi.mostra(nome, Passi.risposta()), programma);
      const aFuoco = await pagina.evaluate(() => (document.activeElement.dataset ? document.activeElement.dataset.primo : null) || document.activeElement.tagName);
      if (aFuoco !== String(fasi[scelta].primo)) difetti.push('dopo la risposta il fuoco è su ' + aFuoco + ', non sul collegamento della fase «' + fasi[scelta].nome + '»');
      verifica('portata ' + programma + ': il fuoco resta sulla fase mentre arriva una risposta', difetti);
    }
  } finally {
    await pagina.close();
  }
}
