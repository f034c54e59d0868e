-- Access profiles and their per-form rights.

CREATE TABLE UsuarioGrupo (
  CodUsuarioGrupo INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(50) NOT NULL,
  Descricao TEXT,
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME,
  ind_inativo VARCHAR(6)
);

-- Catalogue of the forms and reports that rights name; Tag is the menu entry's number.
CREATE TABLE formulario (
  CodFormulario INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(100),
  NomeReal TEXT,
  NomeAntigo VARCHAR(80),
  Descricao VARCHAR(255),
  TipoFrm VARCHAR(15),
  Tag INTEGER,
  Modulo TEXT
);

CREATE TABLE UsuarioGrupoFrm (
  CodUsuarioGrupoFrm INTEGER NOT NULL PRIMARY KEY,
  CodUsuarioGrupo INTEGER NOT NULL REFERENCES UsuarioGrupo (CodUsuarioGrupo),
  CodFormulario INTEGER NOT NULL REFERENCES formulario (CodFormulario),
  Inserir VARCHAR(3),
  Alterar VARCHAR(3),
  Excluir VARCHAR(3),
  Consultar VARCHAR(3),
  Visualizar VARCHAR(3),
  TipoFrm VARCHAR(15),
  UNIQUE (CodUsuarioGrupo, CodFormulario)
);
CREATE INDEX ix_formulario_tag ON formulario (Tag);
