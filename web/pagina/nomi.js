// The name of each byte, one for all the page says: the steps of elenco (their keys here, their
// sentences written by web/moduli/passi_elenco.cpp with the same names), the boxes of elenco's
// lists and the comparison's verdicts. A tab, LF, CR and a space have a name of their own; a
// printable ASCII character is itself in «», as the comparison quotes; any other byte is "byte
// 0x" and its two upper-case hex digits. The page loads it as a classic script (the global
// `NomiDeiByte`); Node requires it, through verdetti.js.
'use strict';

(function () {
  // The bytes with a name of their own, and the indefinite article a sentence puts before it.
  const PROPRI = {
    9: ['tabulazione', 'una'],
    10: ['a capo', 'un'],
    13: ['ritorno carrello', 'un'],
    32: ['spazio', 'uno'],
  };

  const esadecimale = (b) => b.toString(16).toUpperCase().padStart(2, '0');
  const stampabile = (b) => b > 32 && b < 127;
  const citato = (testo) => '«' + testo + '»';

  // A byte's name.
  function nome(b) {
    if (PROPRI[b]) return PROPRI[b][0];
    if (stampabile(b)) return citato(String.fromCharCode(b));
    return 'byte 0x' + esadecimale(b);
  }
  // A byte's name as a sentence says "a tab", "the byte 0xC3": with its article.
  function conArticolo(b) {
    if (PROPRI[b]) return PROPRI[b][1] + ' ' + PROPRI[b][0];
    return (stampabile(b) ? 'il carattere ' : 'il ') + nome(b);
  }
  // The bytes of a character of several: "byte 0xC3 0xA0".
  function deiByte(byte) {
    return 'byte ' + Array.from(byte, (b) => '0x' + esadecimale(b)).join(' ');
  }

  const NomiDeiByte = { nome, conArticolo, deiByte, stampabile, citato, esadecimale };
  if (typeof module === 'object' && module.exports) module.exports = NomiDeiByte;
  else globalThis.NomiDeiByte = NomiDeiByte;
})();
