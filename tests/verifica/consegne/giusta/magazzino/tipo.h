typedef short tipo_chiave;
