-- The lists the user register reads from the standard street database, with a small
-- deployment set. The street database is read only for the program.

-- Street types: the three-letter code that streets and addresses store, and its name.
CREATE TABLE padrao.tipoLogradouro (
  Tip_logr VARCHAR(4) NOT NULL PRIMARY KEY,
  Des_tip_logr VARCHAR(40),
  SIT_REGT VARCHAR(1) DEFAULT 'A'
);

INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('ALA', 'ALAMEDA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('AVE', 'AVENIDA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('BEC', 'BECO', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('EST', 'ESTRADA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('PCA', 'PRAÇA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('ROD', 'RODOVIA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('RUA', 'RUA', 'A');
INSERT INTO padrao.tipoLogradouro (Tip_logr, Des_tip_logr, SIT_REGT) VALUES ('TRV', 'TRAVESSA', 'A');

-- Coverage areas of the health districts (COD_DITR_SANI 1 to 9); a staff row's Lotacao.
CREATE TABLE padrao.AreaAbrang (
  COD_AREA_ABRN INTEGER NOT NULL PRIMARY KEY,
  DES_AREA_ABRN VARCHAR(60),
  COD_DITR_SANI INTEGER
);

INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (101, 'CENTRO DE SAÚDE VILA NORTE', 1);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (102, 'CENTRO DE SAÚDE JARDIM DAS ACÁCIAS', 1);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (201, 'CENTRO DE SAÚDE PORTO SUL', 2);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (301, 'CENTRO DE SAÚDE SOL NASCENTE', 3);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (401, 'CENTRO DE SAÚDE PARQUE OESTE', 4);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (501, 'CENTRO DE SAÚDE CATEDRAL', 5);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (601, 'CENTRO DE SAÚDE SERRA VERDE', 6);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (701, 'CENTRO DE SAÚDE RIO CLARO', 7);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (801, 'CENTRO DE SAÚDE MORRO ALTO', 8);
INSERT INTO padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) VALUES (901, 'CENTRO DE SAÚDE LAGOA SECA', 9);
