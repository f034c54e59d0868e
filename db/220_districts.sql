-- Coverage areas of the health districts and epidemiological weeks.

-- Coverage areas; nridedis is the district code (digit x 1000). Filled by the area import only;
-- every bulletin, search and report names or chooses the area of a district here.
CREATE TABLE zk740030 (
  nridedis SMALLINT NOT NULL,
  nrideaab SMALLINT NOT NULL,
  dsideaab VARCHAR(40),
  nrantaab VARCHAR(3),
  tmideaab DOUBLE PRECISION,
  PRIMARY KEY (nridedis, nrideaab)
);

-- Epidemiological weeks of each year. Bulletins look up the week containing a day worked, so
-- periods must not overlap; the register refuses overlapping or inverted periods. The ends are
-- whole days, so they are dates.
CREATE TABLE zk740007 (
  nrideano INTEGER NOT NULL,
  nridesep SMALLINT NOT NULL,
  dtinisep DATE,
  dtfimsep DATE,
  dsidesep VARCHAR(40),
  PRIMARY KEY (nrideano, nridesep)
);
CREATE INDEX ix_zk740007_period ON zk740007 (dtinisep, dtfimsep);
