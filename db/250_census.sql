-- Census and sampling areas of the canine inquiries, the program's own street types and the
-- auxiliary streets that the standard street database lacks; and the field bulletin whose
-- area code (RaioCensitario) the area registers check before deleting.

-- Census areas, numbered from 1 within each inquiry and district.
CREATE TABLE Censitario (
  NumInca INTEGER NOT NULL,
  NumDistrito INTEGER NOT NULL,
  CodCen INTEGER NOT NULL,
  Nome VARCHAR(50) NOT NULL,
  Descricao VARCHAR(255),
  RG INTEGER NOT NULL,
  PRIMARY KEY (NumInca, NumDistrito, CodCen)
);

-- Sampling areas, numbered from 1 within each inquiry and district (0 for the central level).
CREATE TABLE Amostral (
  numinca INTEGER NOT NULL,
  numDistrito INTEGER NOT NULL,
  codAmostral INTEGER NOT NULL,
  nome VARCHAR(200),
  obs VARCHAR(255),
  ano VARCHAR(4),
  PRIMARY KEY (numinca, numDistrito, codAmostral)
);

-- Street types of the program, each tied to a type code of the standard street database.
CREATE TABLE TipoLogradouro (
  CodigoTipoLogradouro INTEGER NOT NULL PRIMARY KEY,
  TipoLogradouro VARCHAR(15),
  TipoPadrao VARCHAR(5),
  InseridoPor DOUBLE PRECISION,
  InseridoEm DATETIME,
  ModificadoPor DOUBLE PRECISION,
  ModificadoEm DATETIME
);

-- Auxiliary streets met in the field but missing from the standard street database.
CREATE TABLE zk740046 (
  idlograd INTEGER NOT NULL PRIMARY KEY,
  tipolograd VARCHAR(3),
  desclograd VARCHAR(50),
  bairrolograd VARCHAR(50)
);
CREATE INDEX ix_zk740046_desclograd ON zk740046 (desclograd);

-- Daily field bulletins of the canine survey; RaioCensitario is the area code of the
-- categories that have an area register (CE census, AM sampling, ...).
CREATE TABLE zk740041 (
  numboletim INTEGER NOT NULL,
  numdistrito INTEGER NOT NULL,
  numinca INTEGER NOT NULL,
  dtdigboletim DATETIME,
  nrideaab INTEGER,
  dtcoleta DATETIME,
  dtentrega DATETIME,
  cdauxsandig INTEGER,
  cdauxsan1 INTEGER,
  cdauxsan2 INTEGER,
  cdauxsan3 INTEGER,
  nridesep VARCHAR(11),
  catboletim VARCHAR(2),
  numsuperv INTEGER,
  tipomat INTEGER,
  sitboletim INTEGER,
  numproto INTEGER,
  codlab VARCHAR(7),
  emirelat DATETIME,
  RaioCensitario INTEGER,
  id_catboletim INTEGER,
  PRIMARY KEY (numinca, numdistrito, numboletim)
);
CREATE INDEX ix_zk740041_area ON zk740041 (numinca, numdistrito, RaioCensitario);
