-- The census-with-collar ("CC") and collar-exchange ("TC") areas of a district in an inquiry.
-- Field bulletins of those categories name one of them by its number (RaioCensitario).
CREATE TABLE censitario_coleira (
  NumInca INTEGER NOT NULL,
  NumDistrito INTEGER NOT NULL,
  Id_censitario_coleira INTEGER NOT NULL,
  Nome VARCHAR(100),
  Descricao VARCHAR(255),
  RG INTEGER,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  MotificadoPor INTEGER,
  ModificadoEm DATETIME,
  PRIMARY KEY (NumInca, NumDistrito, Id_censitario_coleira)
);

CREATE TABLE troca_coleira (
  NumInca INTEGER NOT NULL,
  NumDistrito INTEGER NOT NULL,
  Id_troca_coleira INTEGER NOT NULL,
  Nome VARCHAR(100),
  Descricao VARCHAR(255),
  RG INTEGER,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  MotificadoPor INTEGER,
  ModificadoEm DATETIME,
  PRIMARY KEY (NumInca, NumDistrito, Id_troca_coleira)
);
