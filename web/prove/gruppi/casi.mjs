// The group `casi <programma>`: every dialogue case of tests/<programma> with an input (or an
// elenco.txt) and an expected output, fed "as from a file": standard output byte for byte, standard
// error empty or as expected, status.
import { programma } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { apri, comeDaFile } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';

export default async function gruppoCasi(url) {
  for (const caso of casi(programma)) {
    const pagina = await apri(url);
    try {
      verifica(programma + '.' + caso.nome, confronta(await comeDaFile(pagina, programma, caso), caso));
    } finally {
      await pagina.close();
    }
  }
}
