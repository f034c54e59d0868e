-- Human-case addresses of the canine inquiries: the area register of the bulletins of category
-- "RH", numbered from 1 within each inquiry and district (0 for the central level). Coordinates
-- come from the standard street database and stay NULL when the house is not found there.
CREATE TABLE Raio (
  numInca INTEGER NOT NULL,
  numDistrito INTEGER NOT NULL,
  CodRaio INTEGER NOT NULL,
  Descricao VARCHAR(255),
  cep VARCHAR(10),
  tipoLograd VARCHAR(10),
  CodLogr INTEGER,
  seqlograd INTEGER,
  Logradouro VARCHAR(60),
  Numero INTEGER,
  Complemento VARCHAR(20),
  nrideaab INTEGER,
  Bairro VARCHAR(60),
  cooX DOUBLE PRECISION,
  cooY DOUBLE PRECISION,
  numQuart VARCHAR(7),
  PRIMARY KEY (numInca, numDistrito, CodRaio)
);
