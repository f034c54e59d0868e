-- Campaigns of the mode-button registers: larval surveys, treatments, canine inquiries,
-- insecticide operations and entomological inquiries. Every key is numbered "highest + 1" by
-- its screen, so the primary key is what turns a second workstation's clash into a retry.

-- Larval-survey campaigns.
CREATE TABLE zk740001 (
  nridepes SMALLINT NOT NULL PRIMARY KEY,
  dsidepes VARCHAR(40),
  tpidepes VARCHAR(3),
  peamopes DOUBLE PRECISION,
  dtinipes DATETIME,
  dtfimpes DATETIME
);

-- Anti-vector treatment campaigns; nridepes is the larval survey they follow from.
CREATE TABLE zk740010 (
  nridetra SMALLINT NOT NULL PRIMARY KEY,
  dsidetra VARCHAR(40),
  tporitra VARCHAR(20),
  dtinitra DATETIME,
  dtfintra DATETIME,
  nridepes SMALLINT
);

-- Canine inquiries. anoReferencia is not written by the register; the laboratory's protocol
-- and quota screens read it as the inquiry's year.
CREATE TABLE zk740040 (
  numinca INTEGER NOT NULL PRIMARY KEY,
  descinca VARCHAR(40),
  tipoinca VARCHAR(3),
  catinca VARCHAR(15),
  dtinicioinca DATETIME,
  dtfiminca DATETIME,
  anoReferencia VARCHAR(4)
);

-- Insecticide operations, each within a canine inquiry.
CREATE TABLE zk740050 (
  NUM_IDTO_OPER INTEGER NOT NULL PRIMARY KEY,
  DES_OPER VARCHAR(50),
  DAT_INIC_OPER DATETIME,
  DAT_FIM_OPER DATETIME,
  numinca INTEGER
);

-- Entomological inquiries. They live apart from zk740045, the laboratory codes keyed by code
-- and canine inquiry, because neither key fits the other's rows; the table takes the number
-- of the register's own screen.
CREATE TABLE zk740056 (
  NUM_IDTO_INQR_ENTL SMALLINT NOT NULL PRIMARY KEY,
  DES_INQR_ENTL VARCHAR(40),
  TIP_ENDM VARCHAR(15),
  TIP_CATE VARCHAR(15),
  DAT_INIC_INQR DATETIME,
  DAT_FIM_INQR DATETIME
);
