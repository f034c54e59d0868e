-- Staff signatures, training courses and course participations.

-- One signature picture (a bitmap) per staff row; the laboratory reports print it.
CREATE TABLE assinatura (
  cdauxsan INTEGER NOT NULL,
  nridedis INTEGER NOT NULL,
  imagen BLOB,
  PRIMARY KEY (cdauxsan, nridedis)
);

-- Training courses; the code is the highest + 1.
CREATE TABLE Curso (
  CodCurso INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(70),
  Descricao VARCHAR(255),
  DtInicio DATETIME,
  DtFim DATETIME,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

-- Who took part in which course. The code is the lowest free number from 0; the key turns a
-- second workstation taking the same number into a retry. A course with participations cannot
-- be deleted.
CREATE TABLE UsuarioCurso (
  CodUsuarioCurso INTEGER NOT NULL PRIMARY KEY,
  cdauxsan INTEGER,
  nridedis SMALLINT,
  CodTipoTreinamento INTEGER,
  CodCurso INTEGER REFERENCES Curso (CodCurso)
);
CREATE INDEX ix_usuariocurso_curso ON UsuarioCurso (CodCurso);
