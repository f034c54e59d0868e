-- Kit batches as the older result entry looks them up by the number typed; deployment data, no
-- screen writes them.
CREATE TABLE labLote (
  NumLote VARCHAR(15) NOT NULL PRIMARY KEY,
  DtValidade DATETIME,
  Fabricante VARCHAR(60),
  NumLicenca VARCHAR(15),
  Tipo VARCHAR(10),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);
