-- Tables every subsystem reads, and their deployment rows.

-- Named settings: numbers stored as text (decimal comma), deployment settings.
CREATE TABLE Parametro (
  nome_parametro VARCHAR(60) NOT NULL PRIMARY KEY,
  valor_parametro VARCHAR(255)
);

-- District catalogue, read only. codJVX is the code that rows elsewhere store as their district
-- (0 central level, 1000..9000 the health districts, 10 the laboratory pool, 11 the central level
-- of the quota ledger); CodDistrito the unit number (0, 1..9, 10, 11).
CREATE TABLE distrito (
  codJVX INTEGER NOT NULL PRIMARY KEY,
  CodDistrito INTEGER NOT NULL UNIQUE,
  Descricao VARCHAR(60) NOT NULL
);

INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (0, 0, '0000 - CCZ');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (1000, 1, '1000 - D. S. NORTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (2000, 2, '2000 - D. S. SUL');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (3000, 3, '3000 - D. S. LESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (4000, 4, '4000 - D. S. OESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (5000, 5, '5000 - D. S. CENTRO');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (6000, 6, '6000 - D. S. NOROESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (7000, 7, '7000 - D. S. NORDESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (8000, 8, '8000 - D. S. SUDOESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (9000, 9, '9000 - D. S. SUDESTE');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (10, 10, '0000 - KOLVA');
INSERT INTO distrito (codJVX, CodDistrito, Descricao) VALUES (11, 11, '11 - Nível Central - BAXEL');
