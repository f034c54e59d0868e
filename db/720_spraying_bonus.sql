-- Weights of the spraying agents' bonus (BCMRI): a house sprayed only inside, only outside, and
-- inside and outside. One row per name; the bonus tables refuse to run otherwise.
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('intra', '0,5');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('peri', '0,5');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('periIntra', '1');
