-- The standard street database: streets, their names, neighbourhoods, postal codes, house
-- coordinates and the frontages of the cadastral blocks. The program only reads these tables;
-- their rows are deployment data (vetra-db init writes a small demo set).
-- Index names cannot be written the same way on both engines, so the searches' indexes are the
-- primary keys and unique constraints below, each led by the column a search filters on.

-- The coverage area's code in the previous numbering, which the house-coordinate rows still carry.
ALTER TABLE padrao.AreaAbrang ADD COLUMN COD_AREA_ABRN_ANTG INTEGER;

-- Neighbourhoods, with their health district (1 to 9) and class ('P' a proper neighbourhood).
CREATE TABLE padrao.Bairro (
  NUM_BAIR INTEGER NOT NULL PRIMARY KEY,
  TIP_BAIR VARCHAR(30),
  NOM_BAIR VARCHAR(50) NOT NULL,
  cod_ditr_sani INTEGER,
  tip_clss_bair VARCHAR(1) DEFAULT 'P',
  sit_regt VARCHAR(1) DEFAULT 'A'
);

-- Streets, under their current name.
CREATE TABLE padrao.Logradouro (
  num_logr INTEGER NOT NULL PRIMARY KEY,
  Tip_logr VARCHAR(3) NOT NULL,
  nom_logr VARCHAR(50) NOT NULL,
  sit_regt VARCHAR(1) DEFAULT 'A'
);

-- Every name a street has had or is known by: one row per name sequence. NOM_FNET_LOGR is the
-- name as spoken (no accents, no doubled letters), for the postal-code search.
CREATE TABLE padrao.LogradouroNome (
  NUM_LOGR INTEGER NOT NULL,
  NUM_SEQU_LOGR SMALLINT NOT NULL,
  TIP_LOGR VARCHAR(3) NOT NULL,
  NOM_LOGR VARCHAR(50) NOT NULL,
  NOM_FNET_LOGR VARCHAR(50),
  PRIMARY KEY (NUM_LOGR, NUM_SEQU_LOGR),
  UNIQUE (NOM_LOGR, NUM_LOGR, NUM_SEQU_LOGR)
);

-- The neighbourhoods a street runs through. ind_bair_cord 'N' marks the neighbourhood the
-- street is listed under; 'S' one it only borders.
CREATE TABLE padrao.BairroLogradouro (
  NUM_LOGR INTEGER NOT NULL,
  NUM_BAIR INTEGER NOT NULL,
  ind_bair_cord VARCHAR(1) DEFAULT 'N',
  PRIMARY KEY (NUM_LOGR, NUM_BAIR),
  UNIQUE (NUM_BAIR, NUM_LOGR)
);

-- Postal codes of a street, as eight-digit numbers.
CREATE TABLE padrao.CEPLogradouro (
  NUM_LOGR INTEGER NOT NULL,
  NUM_CEP INTEGER NOT NULL,
  PRIMARY KEY (NUM_LOGR, NUM_CEP),
  UNIQUE (NUM_CEP, NUM_LOGR)
);

-- Houses of a street with their map coordinates; NUM_IMOV's first five characters are the number.
CREATE TABLE padrao.LogradouroImovel (
  NUM_LOGR INTEGER NOT NULL,
  NUM_IMOV VARCHAR(10) NOT NULL,
  Val_Cood_X DOUBLE PRECISION,
  Val_Cood_Y DOUBLE PRECISION,
  cod_area_abrn INTEGER,
  PRIMARY KEY (NUM_LOGR, NUM_IMOV)
);

-- One side of a street along a city block: cadastral sector, block, street, the block's official
-- neighbourhood, side ('P' even, 'I' odd) and record situation ('A' active).
CREATE TABLE padrao.testada (
  NUM_SETR SMALLINT NOT NULL,
  NUM_QUDR INTEGER NOT NULL,
  NUM_LOGR INTEGER NOT NULL,
  IND_LADO_LOGR VARCHAR(1) NOT NULL,
  NUM_BAIR_OFIC INTEGER,
  sit_regt VARCHAR(1) DEFAULT 'A',
  PRIMARY KEY (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR),
  UNIQUE (NUM_QUDR, NUM_SETR, NUM_LOGR, IND_LADO_LOGR),
  UNIQUE (NUM_LOGR, NUM_SETR, NUM_QUDR, IND_LADO_LOGR)
);

-- The street search view: every name of every street with the neighbourhoods it runs through.
CREATE VIEW padrao.PesquisaLograd AS
SELECT n.NUM_LOGR AS NUM_LOGR, n.NUM_SEQU_LOGR AS NUM_SEQU_LOGR, n.TIP_LOGR AS TIP_LOGR,
       n.NOM_LOGR AS NOM_LOGR, b.NUM_BAIR AS NUM_BAIR, b.TIP_BAIR AS TIP_BAIR,
       b.NOM_BAIR AS NOM_BAIR, bl.ind_bair_cord AS ind_bair_cord
  FROM padrao.LogradouroNome n
  LEFT JOIN padrao.BairroLogradouro bl ON (bl.NUM_LOGR = n.NUM_LOGR)
  LEFT JOIN padrao.Bairro b ON (b.NUM_BAIR = bl.NUM_BAIR);
