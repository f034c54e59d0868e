-- The later fate of positive dogs: occurrence types and each dog's occurrences.

-- Occurrence types. The history screen lists them by position, so the catalogue runs from 0
-- without gaps; other screens test codes 5, 6 and 12 by number, and 12 is the central level's.
-- A type marked "SIM" closes the dog's case.
CREATE TABLE TipoHistorico (
  CodTipoHistorico INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  Descricao VARCHAR(255),
  UltimaOcorrencia VARCHAR(3) NOT NULL,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (0, '2º Exame Particular Negativo', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (1, 'Contra Prova', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (2, 'Doado', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (3, 'Em Tratamento', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (4, 'Entregue no CCZ', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (5, 'Eutanásia Particular', 'SIM');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (6, 'Morto', 'SIM');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (7, 'Mudou-se', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (8, 'Recolhido JVX', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (9, 'Recusa', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (10, 'Vacina (Leishmune)', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (11, 'Cão Fugiu', 'NÃO');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (12, 'Eutanásia CCZ', 'SIM');
INSERT INTO TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) VALUES (13, 'Encaminhado para Vigilância Sanitária', 'NÃO');

-- Occurrences of a dog, numbered per sample code. Only the district that entered a row
-- (numdistritoDig) may change or delete it.
CREATE TABLE zk740043 (
  CodHistorico INTEGER NOT NULL,
  codamostra VARCHAR(9) NOT NULL,
  numboletim INTEGER NOT NULL,
  numdistrito INTEGER NOT NULL,
  numinca INTEGER NOT NULL,
  tpocorlaudo VARCHAR(3),
  CodTipoHistorico INTEGER REFERENCES TipoHistorico (CodTipoHistorico),
  dtvisitalaudo DATETIME,
  dtresultlaudo DATETIME,
  Cddiglaudo INTEGER,
  dtdiglaudo DATETIME,
  numdistritoDig INTEGER,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME,
  ModificadoDistrito INTEGER,
  PRIMARY KEY (CodHistorico, codamostra, numboletim, numdistrito, numinca)
);
CREATE INDEX ix_zk740043_tipo ON zk740043 (CodTipoHistorico);
