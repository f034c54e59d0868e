-- Laboratory exams of the dog samples and the catalogues behind them: result codes, exam
-- methods, biological materials, their links, the final-result rules, the districts that type
-- their own results, post-result notes and sample-quality marks. Every numbered key is the
-- table's highest + 1 and carries a key constraint.

-- Result codes. Exams name a code by identifier; rules, samples and labels hold nome itself.
-- Identifier 4 is the default reference-laboratory result; result entry looks up "TR" by name.
CREATE TABLE tipo_resultado (
  Id_Tipo_resultado INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(2) NOT NULL,
  descricao VARCHAR(50),
  ind_inativo VARCHAR(3) DEFAULT 'NAO',
  inserido_por INTEGER,
  Inserido_em DATETIME,
  Modificado_Por INTEGER,
  Modificado_em DATETIME
);

INSERT INTO tipo_resultado (Id_Tipo_resultado, nome, descricao, ind_inativo) VALUES (1, 'NE', 'Negativo', 'NAO');
INSERT INTO tipo_resultado (Id_Tipo_resultado, nome, descricao, ind_inativo) VALUES (2, 'PO', 'Positivo', 'NAO');
INSERT INTO tipo_resultado (Id_Tipo_resultado, nome, descricao, ind_inativo) VALUES (3, 'IN', 'Indeterminado', 'NAO');
INSERT INTO tipo_resultado (Id_Tipo_resultado, nome, descricao, ind_inativo) VALUES (4, 'NR', 'Não realizado pelo laboratório de referência', 'NAO');
INSERT INTO tipo_resultado (Id_Tipo_resultado, nome, descricao, ind_inativo) VALUES (5, 'TR', 'Técnica não realizada', 'NAO');

-- Exam methods (techniques or kits).
CREATE TABLE tipo_metodo_exame (
  id_tipo_metodo_exame INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(50) NOT NULL,
  descricao VARCHAR(250),
  ind_inativo VARCHAR(3),
  inserido_por INTEGER,
  inserido_em DATETIME,
  modificado_por INTEGER,
  modificado_em DATETIME
);

INSERT INTO tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao, ind_inativo) VALUES (1, 'DPP', 'Teste rápido imunocromatográfico Dual Path Platform', '');
INSERT INTO tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao, ind_inativo) VALUES (2, 'ELISA', 'Ensaio imunoenzimático', '');
INSERT INTO tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao, ind_inativo) VALUES (3, 'RIFI', 'Reação de imunofluorescência indireta', '');

-- Biological materials. The identifiers are the bulletins' material codes (tipomat), so the
-- first exam's material is the bulletin's.
CREATE TABLE tipo_amostra (
  id_tipo_amostra INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(40),
  descricao VARCHAR(200),
  ind_inativo VARCHAR(6),
  Ind_digitacao_distrito VARCHAR(6),
  inserido_por INTEGER,
  inserido_em DATETIME,
  modificado_por INTEGER,
  modificado_em DATETIME
);

INSERT INTO tipo_amostra (id_tipo_amostra, nome, descricao) VALUES (0, 'Papel filtro', 'Sangue em papel filtro');
INSERT INTO tipo_amostra (id_tipo_amostra, nome, descricao) VALUES (1, 'Soro', 'Soro sanguíneo');
INSERT INTO tipo_amostra (id_tipo_amostra, nome, descricao) VALUES (2, 'Sangue Total (DPP)', 'Sangue total para o teste rápido');
INSERT INTO tipo_amostra (id_tipo_amostra, nome, descricao) VALUES (3, 'Sangue Total Venoso (DPP)', 'Sangue total venoso para o teste rápido');
INSERT INTO tipo_amostra (id_tipo_amostra, nome, descricao) VALUES (4, 'Plasma (DPP)', 'Plasma para o teste rápido');

-- Which methods apply to which material in which district.
CREATE TABLE tipo_metodo_exame_tipo_amostra (
  id_tipo_metodo_exame INTEGER NOT NULL REFERENCES tipo_metodo_exame (id_tipo_metodo_exame),
  id_tipo_amostra INTEGER NOT NULL REFERENCES tipo_amostra (id_tipo_amostra),
  numDistrito INTEGER NOT NULL,
  PRIMARY KEY (id_tipo_metodo_exame, id_tipo_amostra, numDistrito)
);

INSERT INTO tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, numDistrito) VALUES (1, 2, 0);
INSERT INTO tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, numDistrito) VALUES (2, 1, 0);
INSERT INTO tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, numDistrito) VALUES (2, 0, 0);
INSERT INTO tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, numDistrito) VALUES (3, 1, 0);

-- Which result codes a method may give.
CREATE TABLE Tipo_resultado_Tipo_metodo_exame (
  Id_Tipo_resultado INTEGER NOT NULL REFERENCES tipo_resultado (Id_Tipo_resultado),
  id_tipo_metodo_exame INTEGER NOT NULL REFERENCES tipo_metodo_exame (id_tipo_metodo_exame),
  PRIMARY KEY (Id_Tipo_resultado, id_tipo_metodo_exame)
);

INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (1, 1);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (2, 1);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (5, 1);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (1, 2);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (2, 2);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (3, 2);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (5, 2);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (1, 3);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (2, 3);
INSERT INTO Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) VALUES (5, 3);

-- Final-result rules: one row per (method 1, result 1, method 2, result 2); the pair of methods
-- is ordered. resultado_final is a result code or "NA".
CREATE TABLE resultado_exame (
  id_resultado_exame INTEGER NOT NULL PRIMARY KEY,
  id_tipo_metodo_exame_1 INTEGER NOT NULL REFERENCES tipo_metodo_exame (id_tipo_metodo_exame),
  resultado_1 VARCHAR(2) NOT NULL,
  id_tipo_metodo_exame_2 INTEGER NOT NULL REFERENCES tipo_metodo_exame (id_tipo_metodo_exame),
  resultado_2 VARCHAR(2) NOT NULL,
  resultado_final VARCHAR(2),
  Inserido_por INTEGER,
  Inserido_em DATETIME
);
CREATE INDEX ix_resultado_exame_pair ON resultado_exame (id_tipo_metodo_exame_1, id_tipo_metodo_exame_2, resultado_1, resultado_2);

-- Screening by the rapid test, confirmed by ELISA.
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (1, 1, 'NE', 2, 'NE', 'NE');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (2, 1, 'NE', 2, 'PO', 'IN');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (3, 1, 'NE', 2, 'IN', 'IN');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (4, 1, 'NE', 2, 'TR', 'NE');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (5, 1, 'PO', 2, 'NE', 'NE');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (6, 1, 'PO', 2, 'PO', 'PO');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (7, 1, 'PO', 2, 'IN', 'IN');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (8, 1, 'PO', 2, 'TR', 'IN');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (9, 1, 'TR', 2, 'NE', 'NE');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (10, 1, 'TR', 2, 'PO', 'PO');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (11, 1, 'TR', 2, 'IN', 'IN');
INSERT INTO resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final) VALUES (12, 1, 'TR', 2, 'TR', 'NA');

-- Districts whose teams type exam results in the field bulletin; one row per district.
CREATE TABLE digita_result_distrito (
  id_digita_result_distrito INTEGER NOT NULL PRIMARY KEY,
  numdistrito INTEGER NOT NULL UNIQUE
);

-- Notes an exam can carry after its result.
CREATE TABLE informacaoPosResultado (
  Id_informacaoPosResultado INTEGER NOT NULL PRIMARY KEY,
  Descricao VARCHAR(100),
  ind_inativo VARCHAR(6),
  Inserido_Por INTEGER,
  Inserido_Em DATETIME,
  Modificado_Por INTEGER,
  Modificado_Em DATETIME,
  Nome VARCHAR(50)
);

-- Sample-quality marks offered by result entry; "NDN" must come first, the exclusive-mark rule
-- of result entry counts on it. No screen writes this table.
CREATE TABLE Tipo_qualidade_amostra (
  Id_tipo_qualidade_amostra INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(50) NOT NULL,
  ind_ativacao VARCHAR(3)
);

INSERT INTO Tipo_qualidade_amostra (Id_tipo_qualidade_amostra, Nome, ind_ativacao) VALUES (1, 'NDN', 'NAO');
INSERT INTO Tipo_qualidade_amostra (Id_tipo_qualidade_amostra, Nome, ind_ativacao) VALUES (2, 'HETEROGÊNEA', 'NAO');
INSERT INTO Tipo_qualidade_amostra (Id_tipo_qualidade_amostra, Nome, ind_ativacao) VALUES (3, 'MOFADA', 'NAO');
INSERT INTO Tipo_qualidade_amostra (Id_tipo_qualidade_amostra, Nome, ind_ativacao) VALUES (4, 'CORRIGIDA', 'NAO');
INSERT INTO Tipo_qualidade_amostra (Id_tipo_qualidade_amostra, Nome, ind_ativacao) VALUES (5, 'HEMOLISADA', 'NAO');

-- Laboratory exams: at most two per sample, the first being the lower identifier. The kit
-- batch names a row of lote_exame by identifier (may be empty).
CREATE TABLE exame (
  Id_exame INTEGER NOT NULL PRIMARY KEY,
  Codamostra VARCHAR(9) NOT NULL,
  Numboletim INTEGER NOT NULL,
  Numdistrito INTEGER NOT NULL,
  Numinca INTEGER NOT NULL,
  Id_Tipo_resultado INTEGER REFERENCES tipo_resultado (Id_Tipo_resultado),
  Dtresultamostra DATETIME,
  Confamostra VARCHAR(2),
  Respconfamostra INTEGER,
  Diluicao VARCHAR(15),
  Id_lote_exame INTEGER,
  Sem_amostra VARCHAR(3),
  Id_tipo_metodo_exame INTEGER REFERENCES tipo_metodo_exame (id_tipo_metodo_exame),
  Inserido_por INTEGER,
  Inseriodo_em DATETIME,
  Modificado_por INTEGER,
  Modificado_em DATETIME,
  Id_informacaoPosResultado INTEGER REFERENCES informacaoPosResultado (Id_informacaoPosResultado),
  Id_tipo_amostra INTEGER REFERENCES tipo_amostra (id_tipo_amostra)
);
CREATE INDEX ix_exame_amostra ON exame (Numinca, Numdistrito, Numboletim, Codamostra);
CREATE INDEX ix_exame_lote ON exame (Id_lote_exame);
CREATE INDEX ix_exame_nota ON exame (Id_informacaoPosResultado);

-- Quality marks recorded for a sample, tied to its second exam.
CREATE TABLE Exame_Tipo_qualidade_amostra (
  Numinca INTEGER NOT NULL,
  Numdistrito INTEGER NOT NULL,
  Numboletim INTEGER NOT NULL,
  Codamostra VARCHAR(9) NOT NULL,
  Id_tipo_qualidade_amostra INTEGER NOT NULL REFERENCES Tipo_qualidade_amostra (Id_tipo_qualidade_amostra),
  Id_exame INTEGER
);
CREATE INDEX ix_exame_tipo_qualidade_amostra ON Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra);
