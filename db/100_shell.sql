-- Tables of the application shell.

-- The version published for the workstations; the splash compares Ver with the first line of
-- the local version file and starts the updater when they differ.
CREATE TABLE controleVer (
  CodControleVer INTEGER NOT NULL PRIMARY KEY,
  Ver INTEGER,
  Descricao VARCHAR(200),
  Data DATETIME
);
