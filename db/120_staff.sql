-- Staff and users, and the catalogues a staff row points to.

-- Vaccines given to staff; the code is the highest + 1.
CREATE TABLE Vacina (
  CodVacina INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(60),
  Descricao VARCHAR(250),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

-- Professional councils, read only.
CREATE TABLE conselho (
  Id_conselho INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(150)
);

INSERT INTO conselho (Id_conselho, Nome) VALUES (1, 'CONSELHO REGIONAL DE MEDICINA VETERINÁRIA');
INSERT INTO conselho (Id_conselho, Nome) VALUES (2, 'CONSELHO REGIONAL DE BIOLOGIA');
INSERT INTO conselho (Id_conselho, Nome) VALUES (3, 'CONSELHO REGIONAL DE BIOMEDICINA');
INSERT INTO conselho (Id_conselho, Nome) VALUES (4, 'CONSELHO REGIONAL DE FARMÁCIA');

-- Employment bonds and job positions. Staff rows keep their codes when a bond, a position or a
-- company is deleted (their registers delete without looking), so no foreign key points here.
CREATE TABLE vinculo (
  CodVinculo INTEGER NOT NULL PRIMARY KEY,
  descricao VARCHAR(60),
  observacao VARCHAR(100),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

CREATE TABLE cargo (
  CodCargo INTEGER NOT NULL PRIMARY KEY,
  Descricao VARCHAR(60),
  Atribuicao VARCHAR(200),
  CodigoCargo VARCHAR(15),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

CREATE TABLE Empresa (
  codEmpresa INTEGER NOT NULL PRIMARY KEY,
  razaoSocial VARCHAR(70),
  nomeFantasia VARCHAR(60),
  CNPJ VARCHAR(16),
  inscricaoEstadual VARCHAR(16),
  cep VARCHAR(10),
  LogradouroTipo VARCHAR(4),
  logradouro VARCHAR(60),
  numero INTEGER,
  complemento VARCHAR(30),
  bairro VARCHAR(50),
  cidade VARCHAR(60),
  UF VARCHAR(2),
  telefone1 VARCHAR(10),
  telefone2 VARCHAR(10),
  fax VARCHAR(10),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

-- Every person the system knows, and the program's users. The code is unique over the whole
-- table (new codes are the lowest free one; two workstations taking the same code meet this
-- constraint and the later one tries again). cdsensan holds a salted hash, never the password.
-- A row inserted without them (the district staff register names six columns only) is active
-- and not blocked, so it reaches the login list.
CREATE TABLE zk740006 (
  cdauxsan INTEGER NOT NULL,
  nmauxsan VARCHAR(40),
  tpvinsan VARCHAR(10),
  nridedis SMALLINT NOT NULL REFERENCES distrito (codJVX),
  cdatisan VARCHAR(3),
  cdsensan VARCHAR(255),
  Apelido VARCHAR(40),
  CPF VARCHAR(15),
  CI VARCHAR(14),
  OrgaoEspeditor VARCHAR(10),
  CEP VARCHAR(10),
  Logradouro VARCHAR(60),
  Numero INTEGER,
  Complemento VARCHAR(30),
  Bairro VARCHAR(50),
  Cidade VARCHAR(60),
  UF VARCHAR(2),
  Telefone1 VARCHAR(14),
  Telefone2 VARCHAR(14),
  GrupoUsuario INTEGER,
  Bloqueado VARCHAR(3) DEFAULT '0',
  Empresa INTEGER,
  Sexo VARCHAR(1),
  DataNascimento DATETIME,
  ReferenciaEndereco VARCHAR(60),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME,
  Nome VARCHAR(60),
  Vinculo INTEGER,
  Distrito INTEGER,
  LogradouroTipo VARCHAR(4),
  Cargo INTEGER,
  Controle VARCHAR(1) DEFAULT 'A',
  UltimaOperacao VARCHAR(1),
  Lotacao INTEGER,
  DtEntrada DATETIME,
  DtSaida DATETIME,
  Escolaridade VARCHAR(70),
  PIS VARCHAR(15),
  Ctps VARCHAR(15),
  CodUsuarioGrupo INTEGER REFERENCES UsuarioGrupo (CodUsuarioGrupo),
  BM VARCHAR(10),
  Id_conselho INTEGER REFERENCES conselho (Id_conselho),
  CodigoConselho VARCHAR(50),
  ResponsavelTecnico VARCHAR(3),
  PRIMARY KEY (nridedis, cdauxsan),
  UNIQUE (cdauxsan)
);
CREATE INDEX ix_zk740006_nmauxsan ON zk740006 (nridedis, nmauxsan);

-- Staff vaccinations, one row per person, vaccine and year. A vaccine in use here cannot be
-- deleted.
CREATE TABLE UsuarioVacina (
  CodUsuarioVacina INTEGER NOT NULL PRIMARY KEY,
  cdauxsan INTEGER,
  nridedis SMALLINT,
  CodVacina INTEGER REFERENCES Vacina (CodVacina),
  DtVacina DATETIME,
  Ano VARCHAR(4)
);
CREATE INDEX ix_usuariovacina_vacina ON UsuarioVacina (CodVacina);
