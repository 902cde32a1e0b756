typedef int tipo_chiave;
