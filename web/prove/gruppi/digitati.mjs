// The group `digitati`: a few cases typed line by line, each line once its prompt is there, ending
// with a key at the pause; a refused token leaves the drawing as it was; the steps shown follow the
// run (the release after the pause only once the run has ended).
import { casi } from '../comune/casi.mjs';
import { PAUSA, apri, digita } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';
import { passiDellaCorsa } from '../comune/disegni.mjs';

export default async function gruppoDigitati(url) {
  const scelte = [
    ['filvara', 'tre_valori', {}],
    ['filvara', 'token_non_valido', { rifiuto: 'abc' }],
    ['filvara', 'fine_senza_negativo', { fineConCtrlD: true }],
    ['main', 'esempio', {}],
    ['main', 'duplicati', { tastiera: true }],
    ['magazzino', 'esempio_5', {}],
    ['magazzino', 'token_non_valido', {}],
    ['main', 'fine_poi_altro', {}],
    ['magazzino', 'fine_poi_altro', {}],
  ];
  for (const [nome, nomeCaso, modo] of scelte) {
    const caso = casi(nome, true).find((c) => c.nome === nomeCaso);
    const pagina = await apri(url);
    try {
      const { fine, difetti } = await digita(pagina, nome, caso, { ...modo, allaPausa: () => passiDellaCorsa(pagina, false) });
      difetti.push(...await passiDellaCorsa(pagina, true));
      const atteso = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
      const titolo = nome + '.' + nomeCaso + ' digitato' + (modo.tastiera ? ' con la sola tastiera' : '');
      verifica(titolo, [...difetti, ...confronta(fine, atteso)]);
    } finally {
      await pagina.close();
    }
  }
}
