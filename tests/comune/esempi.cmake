# The sample inputs of esempi/ are the input of one case each: esempio_<program> names that case of
# tests/<program>/, whose .out is the program's output on its sample. Included by the tests that
# run the programs on their samples (tests/sorgenti/, tests/pacchetto/zip.cmake).
set(esempio_filvara tre_valori)
set(esempio_main esempio)
set(esempio_magazzino esempio_5)
set(esempio_elenco casa_blu)
