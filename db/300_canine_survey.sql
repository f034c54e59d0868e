-- Canine survey fieldwork: the dog samples of the field bulletins (zk740041, in 250_census.sql),
-- the deletion log of bulletins and samples, and the releases that let a district alter a
-- bulletin already sent to the laboratory.

-- One row per dog visited on a bulletin. The code holds the district digit, a letter in order of
-- entry and the bulletin number, so ordering a bulletin's samples by code orders them by entry.
-- The later columns are filled by the laboratory on the same row.
CREATE TABLE zk740042 (
  codamostra VARCHAR(9) NOT NULL,
  numboletim INTEGER NOT NULL,
  numdistrito INTEGER NOT NULL,
  numinca INTEGER NOT NULL,
  cdauxdig INTEGER,
  dtdigsequencia DATETIME,
  num_setr INTEGER,
  numquart VARCHAR(7),
  nompropri VARCHAR(60),
  codlograd INTEGER,
  seqlograd INTEGER,
  tipolograd VARCHAR(3),
  desclograd VARCHAR(50),
  numendprop INTEGER,
  aptocomprop VARCHAR(250),
  nomecao VARCHAR(100),
  CaoSexo VARCHAR(1),
  tamanhoColeira VARCHAR(20),
  CCZDistrito INTEGER,
  CCZCategoria VARCHAR(20),
  motivorecusa INTEGER,
  outmotivrec VARCHAR(30),
  codamostduvmon VARCHAR(9),
  NumincaDuvMon INTEGER,
  tpocorlaudo VARCHAR(2),
  ContraProva VARCHAR(15),
  CEP VARCHAR(8),
  nrsetctm SMALLINT,
  Cood_X DOUBLE PRECISION,
  Cood_Y DOUBLE PRECISION,
  Cood_obs VARCHAR(30),
  Situacao VARCHAR(3),
  resultamostra VARCHAR(2),
  dtresultamostra DATETIME,
  cddigkolva INTEGER,
  resultelisa VARCHAR(2),
  resultrifi VARCHAR(2),
  LabQualiAmostra VARCHAR(3),
  LabDiluicaoRIFI VARCHAR(30),
  NumLotELISA VARCHAR(15),
  NumLotRIFI VARCHAR(15),
  LabSemComAmostra VARCHAR(1),
  LabAmostraDevolvida VARCHAR(1),
  LabVELDO VARCHAR(30),
  R_veldo VARCHAR(30),
  RN_Veldo VARCHAR(30),
  VELDO_resultado_final VARCHAR(30),
  confamostra VARCHAR(2),
  dtconfamostra DATETIME,
  respconfamostra INTEGER,
  emirelat DATETIME,
  dtdigamostra DATETIME,
  PRIMARY KEY (numinca, numdistrito, numboletim, codamostra)
);
-- The older screens and the searches find a sample by its code within an inquiry.
CREATE INDEX ix_zk740042_codamostra ON zk740042 (numinca, codamostra);
CREATE INDEX ix_zk740042_result ON zk740042 (resultamostra, confamostra);

-- The laboratory searches bulletins by the code it gave them and by the district protocol.
CREATE INDEX ix_zk740041_codlab ON zk740041 (codlab);
CREATE INDEX ix_zk740041_numproto ON zk740041 (numproto);

-- Deletions of bulletins and samples; codamostra is empty for a bulletin.
CREATE TABLE tablog (
  id_tablog INTEGER NOT NULL PRIMARY KEY,
  cdauxsan INTEGER,
  nridedis INTEGER,
  dtAtividade DATETIME,
  numinca INTEGER,
  numboletim INTEGER,
  codamostra VARCHAR(9),
  descricao VARCHAR(100)
);

-- A protocolled bulletin may be altered by its district until dtLimite. Releases are listed and
-- removed by district and bulletin number across inquiries; the bulletin's release test joins
-- them on the full bulletin key.
CREATE TABLE LiberaAlteracaoBoletim (
  id_LiberaAlteracaoBoletim INTEGER NOT NULL PRIMARY KEY,
  numinca INTEGER NOT NULL,
  numdistrito INTEGER NOT NULL,
  numboletim INTEGER NOT NULL,
  dtLimite DATETIME,
  inserido_por INTEGER,
  inserido_em DATETIME
);
CREATE INDEX ix_LiberaAlteracaoBoletim_bulletin ON LiberaAlteracaoBoletim (numinca, numdistrito, numboletim);
CREATE INDEX ix_LiberaAlteracaoBoletim_district ON LiberaAlteracaoBoletim (numdistrito, numboletim);
