-- The monthly quota table: per inquiry and month, how many samples each district and the
-- animal-control centre may send. Rows are numbered within their inquiry; a month of a year
-- appears once per inquiry.
-- The month is kept as unpadded text so both engines compare and read it alike.
CREATE TABLE zk740047 (
  CodigoCota INTEGER NOT NULL,
  numinca INTEGER NOT NULL,
  cotames VARCHAR(10),
  cota1000 INTEGER,
  cota2000 INTEGER,
  cota3000 INTEGER,
  cota4000 INTEGER,
  cota5000 INTEGER,
  cota6000 INTEGER,
  cota7000 INTEGER,
  cota8000 INTEGER,
  cota9000 INTEGER,
  cotaCCZ INTEGER,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME,
  cotaAno INTEGER,
  CotaTotal INTEGER,
  CotaGasta1000 INTEGER,
  CotaGasta2000 INTEGER,
  CotaGasta3000 INTEGER,
  CotaGasta4000 INTEGER,
  CotaGasta5000 INTEGER,
  CotaGasta6000 INTEGER,
  CotaGasta7000 INTEGER,
  CotaGasta8000 INTEGER,
  CotaGasta9000 INTEGER,
  CotaGastaCCZ INTEGER,
  PRIMARY KEY (numinca, CodigoCota)
);
CREATE UNIQUE INDEX ux_zk740047_month ON zk740047 (numinca, cotames, cotaAno);
