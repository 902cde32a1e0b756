// The program list and the inputs: choosing a program, the input "as from a file" each program
// was left with (the box's text or a file chosen on disk), elenco.txt, the samples of esempi/. And
// the start of the page, with the program chosen in the list: this script comes last of the page's.
//
// Needs: Pagina ($, misure, codifica), ESEMPI (esempi.js), Lavoratori (a worker made ready for the
// program chosen, its drawing module loaded), Pagina.terminale (the panel and the status line),
// Pagina.esecuzione (the run shown, "Nuova prova") and Pagina.ridisegno (the drawing). Provides:
// Pagina.programmi, with ingressoDaFile and datiElenco (what a run is given), usaIngresso (a
// hand-in's steps file's input in use), and inizia (the page's start, called here).
'use strict';

Pagina.programmi = (function () {
  const { $, misure, codifica } = Pagina;

  const ESEMPIO = { filvara: 'filvara.in', main: 'main.in', magazzino: 'magazzino.in' };
  const TITOLI = {
    filvara: 'Coda di interi (ccoda)',
    main: 'Albero binario di ricerca (alberobin)',
    magazzino: 'Magazzino: albero binario di ricerca per codice',
    elenco: 'Lista di caratteri (clista)',
  };

  // What each program does, under the list: the list's names are kept short enough to be read
  // whole in its column at every width.
  const DESCRIZIONI = {
    filvara: 'filvara: coda di interi (ccoda).',
    main: 'main: albero binario di ricerca di interi (alberobin).',
    magazzino: 'magazzino: codici e quantità in un albero binario di ricerca.',
    elenco: 'elenco: lista di caratteri (clista) letta da elenco.txt.',
  };

  // A sample's bytes: esempi.js gives each file as a string of one character per byte.
  function daLatin1(testo) {
    const byte = new Uint8Array(testo.length);
    for (let i = 0; i < testo.length; i++) byte[i] = testo.charCodeAt(i) & 255;
    return byte;
  }

  // What "as from a file" feeds: the bytes of a file chosen on disk, or the text in the box.
  const scelti = { ingresso: null, elenco: null };
  function ingressoDaFile() {
    return scelti.ingresso ? scelti.ingresso.byte : codifica.encode($('testo-file').value);
  }
  function tipoElenco() {
    return document.querySelector('input[name="tipo-elenco"]:checked').value;
  }
  function datiElenco() {
    const tipo = tipoElenco();
    if (tipo === 'nessuno') return null;
    if (tipo === 'cartella') return 'cartella';
    return scelti.elenco ? scelti.elenco.byte : codifica.encode($('elenco-txt').value);
  }

  function caricaEsempio() {
    const nome = $('programma').value;
    scelti.ingresso = null;
    $('nota-ingresso').textContent = '';
    $('file-ingresso').value = '';
    $('testo-file').value = ESEMPIO[nome] ? new TextDecoder().decode(daLatin1(ESEMPI[ESEMPIO[nome]])) : '';
  }
  function caricaElenco() {
    scelti.elenco = null;
    $('nota-elenco').textContent = '';
    $('file-elenco').value = '';
    $('elenco-txt').value = new TextDecoder().decode(daLatin1(ESEMPI['elenco.txt']));
    Pagina.ridisegno.ridisegna();
  }
  function scegliFile(campo, dove) {
    const file = $(campo).files[0];
    if (!file) return;
    // A file for the input "as from a file" is the program's that was chosen when it was.
    const nome = $('programma').value;
    file.arrayBuffer().then((b) => {
      if (dove === 'ingresso' && $('programma').value !== nome) return;
      usa(dove, new Uint8Array(b), file.name);
      Pagina.ridisegno.ridisegna();
    });
  }
  // The bytes of the file `nome` in use for the input "as from a file" or for elenco.txt (`dove`),
  // the note saying so. The box shows them as text, if they are not too long for it; editing the
  // box goes back to the box's text.
  function usa(dove, byte, nome) {
    scelti[dove] = { byte, nome };
    const casella = $(dove === 'ingresso' ? 'testo-file' : 'elenco-txt');
    casella.value = byte.length <= 65536 ? new TextDecoder().decode(byte) : '';
    $(dove === 'ingresso' ? 'nota-ingresso' : 'nota-elenco').textContent = 'In uso il file ' + nome + ' (' + byte.length + ' byte), preso così com\'è.';
  }

  // The input of a hand-in's steps file (consegne.js), named `nome`, in use for `programma`, which
  // must be the one chosen: elenco's as its elenco.txt, the others' "as from a file"; their
  // choosers emptied.
  function usaIngresso(programma, byte, nome) {
    if (programma === 'elenco') {
      document.querySelector('input[name="tipo-elenco"][value="file"]').checked = true;
      $('file-elenco').value = '';
      usa('elenco', byte, nome);
    } else {
      $('file-ingresso').value = '';
      usa('ingresso', byte, nome);
    }
  }

  // The input "as from a file" each program was left with: the box's text, the file chosen and
  // its note. A program gets its sample the first time it is chosen, and then only from
  // "Ricarica l'esempio".
  const ingressi = {};
  let programmaScelto = null;
  function conservaIngresso(nome) {
    ingressi[nome] = {
      testo: $('testo-file').value, scelto: scelti.ingresso, file: $('file-ingresso').files[0] || null, nota: $('nota-ingresso').textContent,
    };
  }
  function riprendiIngresso(nome) {
    const dato = ingressi[nome];
    if (!dato) {
      caricaEsempio();
      return;
    }
    $('testo-file').value = dato.testo;
    scelti.ingresso = dato.scelto;
    $('nota-ingresso').textContent = dato.nota;
    // The chooser shows the file again, given back as a list of one.
    $('file-ingresso').value = '';
    if (dato.scelto && dato.file) {
      try {
        const lista = new DataTransfer();
        lista.items.add(dato.file);
        $('file-ingresso').files = lista.files;
      } catch (e) {
        // A browser that does not let a page fill the chooser: the file is still the one sent,
        // and the note names it.
      }
    }
  }

  function cambiaProgramma() {
    const nome = $('programma').value;
    if (programmaScelto !== null && programmaScelto !== nome) {
      if (programmaScelto !== 'elenco') conservaIngresso(programmaScelto);
      if (Pagina.esecuzione.mostrata) Pagina.esecuzione.nuovaProva('scelto il programma ' + nome);
    }
    $('ingresso-file').hidden = nome === 'elenco';
    $('dati-elenco').hidden = nome !== 'elenco';
    $('titolo-disegno').textContent = 'Struttura dati: ' + TITOLI[nome];
    $('descrizione-programma').textContent = DESCRIZIONI[nome];
    if (nome !== 'elenco' && programmaScelto !== nome) riprendiIngresso(nome);
    programmaScelto = nome;
    Pagina.ridisegno.ridisegna();
    Lavoratori.prepara(nome).catch(() => {});
  }

  $('programma').addEventListener('change', cambiaProgramma);
  $('carica-esempio').addEventListener('click', caricaEsempio);
  $('carica-elenco').addEventListener('click', caricaElenco);
  // Editing a box after choosing a file goes back to the box's text: the file is let go, its
  // chooser emptied, and the note says so.
  function lasciaFile(dove, campo, nota) {
    if (!scelti[dove]) return;
    $(nota).textContent = 'Il file ' + scelti[dove].nome + ' non è più in uso: la casella è stata modificata e ora si usa il suo testo.';
    scelti[dove] = null;
    $(campo).value = '';
  }
  $('testo-file').addEventListener('input', () => lasciaFile('ingresso', 'file-ingresso', 'nota-ingresso'));
  $('elenco-txt').addEventListener('input', () => {
    lasciaFile('elenco', 'file-elenco', 'nota-elenco');
    Pagina.ridisegno.ridisegna();
  });
  for (const r of document.querySelectorAll('input[name="tipo-elenco"]')) r.addEventListener('change', () => Pagina.ridisegno.ridisegna());
  $('file-ingresso').addEventListener('change', () => scegliFile('file-ingresso', 'ingresso'));
  $('file-elenco').addEventListener('change', () => scegliFile('file-elenco', 'elenco'));

  // The page's start: an empty panel, elenco.txt's sample, the program chosen in the list with its
  // sample and its drawing, then its drawing module loaded and a worker ready for its first run.
  function inizia() {
    Pagina.terminale.pulisci();
    caricaElenco();
    cambiaProgramma();
    Lavoratori.disegnatore($('programma').value)
      .then(() => Lavoratori.prepara($('programma').value))
      .then(() => {
        misure.pronto = performance.now();
        Pagina.terminale.stato('Pronto: scegliere un programma e avviarlo.');
      })
      .catch((e) => Pagina.terminale.stato('Impossibile caricare la pagina: ' + e.message + '.'));
  }

  return { ingressoDaFile, datiElenco, usaIngresso, inizia };
})();

Pagina.programmi.inizia();
