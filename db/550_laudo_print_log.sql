-- The log of monitored user actions: today only the printing of a dog's laboratory report, one
-- row per sample and print run. Rows are only inserted; the code is the highest + 1.

-- Action types of the log; the program writes only type 2.
CREATE TABLE tipoOcorMonit (
  CodTipoOcorMonit INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(60) NOT NULL
);

INSERT INTO tipoOcorMonit (CodTipoOcorMonit, nome) VALUES (2, 'Impressão de laudo');

CREATE TABLE Monitoracao (
  CodMonitoracao INTEGER NOT NULL PRIMARY KEY,
  CodTipoOcorMonit INTEGER NOT NULL REFERENCES tipoOcorMonit (CodTipoOcorMonit),
  cdauxsan INTEGER,
  nridedis SMALLINT,
  dataOcorencia DATETIME,
  codAmostra VARCHAR(9),
  numinca INTEGER
);
-- The listing reads a district's rows, optionally of one user.
CREATE INDEX ix_monitoracao_usuario ON Monitoracao (nridedis, cdauxsan);
