-- Larval surveys and vector treatments: the daily bulletins, their inspected properties, larval
-- exams and positive addresses, the treated places and the addresses of pending ones, and the
-- blocks concluded within a campaign. Bulletin numbers are "highest + 1" per campaign, so the
-- primary keys turn a second workstation's clash into a retry. A bulletin or property with
-- children cannot be deleted: the foreign keys refuse it.

-- Daily bulletin of a larval survey.
CREATE TABLE zk740002 (
  nridepes SMALLINT NOT NULL,
  nrideati SMALLINT NOT NULL,
  nridedis SMALLINT,
  nrideaab SMALLINT,
  cdauxsan INTEGER,
  nridetur SMALLINT CHECK (nridetur IS NULL OR (nridetur >= 0 AND nridetur <= 255)),
  cdsupati INTEGER,
  nridesep SMALLINT,
  dtreaati DATE,
  cddigati INTEGER,
  nrideano SMALLINT,
  dtdigati DATE,
  PRIMARY KEY (nridepes, nrideati)
);
CREATE INDEX ix_zk740002_district ON zk740002 (nridepes, nridedis, nrideaab);

-- Inspected property of a survey bulletin.
CREATE TABLE zk740003 (
  nridepes SMALLINT NOT NULL,
  nrideati SMALLINT NOT NULL,
  nrideamo SMALLINT NOT NULL,
  cdquactm VARCHAR(6),
  tpuniamo VARCHAR(3),
  tpexiamo VARCHAR(3),
  PRIMARY KEY (nridepes, nrideati, nrideamo),
  FOREIGN KEY (nridepes, nrideati) REFERENCES zk740002 (nridepes, nrideati)
);

-- Larval exam of one tube of a sampled property.
CREATE TABLE zk740004 (
  nridepes INTEGER NOT NULL,
  nrideati INTEGER NOT NULL,
  nrideamo INTEGER NOT NULL,
  nrideexa INTEGER NOT NULL,
  nridedep INTEGER,
  nrlarexa INTEGER,
  idlocexa INTEGER,
  nraegexa INTEGER,
  nralbexa INTEGER,
  nroutexa INTEGER,
  PRIMARY KEY (nridepes, nrideati, nrideamo, nrideexa),
  FOREIGN KEY (nridepes, nrideati, nrideamo) REFERENCES zk740003 (nridepes, nrideati, nrideamo)
);

-- Address of a positive property (at most one per property).
CREATE TABLE zk740005 (
  nridepes INTEGER NOT NULL,
  nrideati INTEGER NOT NULL,
  nrideamo INTEGER NOT NULL,
  nridelog INTEGER,
  nrendenp INTEGER,
  dscomenp VARCHAR(70),
  PRIMARY KEY (nridepes, nrideati, nrideamo),
  FOREIGN KEY (nridepes, nrideati, nrideamo) REFERENCES zk740003 (nridepes, nrideati, nrideamo)
);

-- Block concluded within a campaign (kind 1 survey, 2 treatment).
CREATE TABLE zk740009 (
  tpidemod INTEGER NOT NULL CHECK (tpidemod IN (1, 2)),
  nrideser INTEGER NOT NULL,
  nridedis INTEGER NOT NULL,
  nrideaab INTEGER NOT NULL,
  cdquactm VARCHAR(6) NOT NULL,
  dtfimqua DATE,
  PRIMARY KEY (tpidemod, nrideser, nridedis, nrideaab, cdquactm)
);

-- Daily bulletin of a vector treatment.
CREATE TABLE zk740011 (
  nridetra SMALLINT NOT NULL,
  nrideatt INTEGER NOT NULL,
  nridedis SMALLINT,
  tpidetra VARCHAR(3),
  nrideaab SMALLINT,
  cdauxsan INTEGER,
  nridetur SMALLINT CHECK (nridetur IS NULL OR (nridetur >= 0 AND nridetur <= 255)),
  nridesep SMALLINT,
  cdsupatt INTEGER,
  dtreaatt DATE,
  cddigatt INTEGER,
  dtdigatt DATE,
  PRIMARY KEY (nridetra, nrideatt)
);
CREATE INDEX ix_zk740011_district ON zk740011 (nridetra, nridedis, nrideaab);

-- Treated place of a treatment bulletin.
CREATE TABLE zk740012 (
  nridetra INTEGER NOT NULL,
  nrideatt INTEGER NOT NULL,
  nrideloc INTEGER NOT NULL,
  cdquactm VARCHAR(6),
  tpuniloc VARCHAR(3),
  qtlarloc DOUBLE PRECISION DEFAULT 0,
  qtaduloc DOUBLE PRECISION DEFAULT 0,
  cdpenloc VARCHAR(3) CHECK (cdpenloc IS NULL OR cdpenloc IN ('Rec', 'Fec')),
  PRIMARY KEY (nridetra, nrideatt, nrideloc),
  FOREIGN KEY (nridetra, nrideatt) REFERENCES zk740011 (nridetra, nrideatt)
);

-- Address of a pending place: 'R' refused, 'F' closed, 'S' settled by a rescue bulletin.
CREATE TABLE zk740013 (
  nridetra INTEGER NOT NULL,
  nrideatt INTEGER NOT NULL,
  nrideloc INTEGER NOT NULL,
  nridelog INTEGER,
  nrendent INTEGER,
  dscoment VARCHAR(70),
  tpsitent VARCHAR(1) CHECK (tpsitent IS NULL OR tpsitent IN ('R', 'F', 'S')),
  PRIMARY KEY (nridetra, nrideatt, nrideloc),
  FOREIGN KEY (nridetra, nrideatt, nrideloc) REFERENCES zk740012 (nridetra, nrideatt, nrideloc)
);
CREATE INDEX ix_zk740013_situation ON zk740013 (nridetra, tpsitent);

-- The city address database (read only; its rows are deployment data): health units,
-- neighbourhoods, streets and the house-number stretches of each street in a neighbourhood.
CREATE TABLE zsci.zsci0010 (
  cdideuns INTEGER NOT NULL PRIMARY KEY,
  nmfanuns VARCHAR(35),
  cdidedts VARCHAR(10)
);
CREATE TABLE zsci.zsci0080 (
  cdidebai INTEGER NOT NULL PRIMARY KEY,
  nmidebai VARCHAR(40)
);
CREATE TABLE zsci.zsci0090 (
  cdidelgr INTEGER NOT NULL PRIMARY KEY,
  ctidelgr VARCHAR(5),
  nmidelgr VARCHAR(37)
);
CREATE TABLE zsci.zsci2030 (
  cdidelgr INTEGER NOT NULL,
  cdidebai INTEGER NOT NULL,
  nrinilgr INTEGER NOT NULL,
  nrfimlgr INTEGER,
  PRIMARY KEY (cdidelgr, cdidebai, nrinilgr)
);
