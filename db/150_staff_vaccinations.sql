-- One vaccination row per person, vaccine and year. Repeated rows are dropped first, keeping
-- the lowest code of each; a save then finds at most one row to keep or remove.
DELETE FROM UsuarioVacina
 WHERE EXISTS (SELECT 1 FROM UsuarioVacina b
                WHERE b.cdauxsan = UsuarioVacina.cdauxsan
                  AND b.nridedis = UsuarioVacina.nridedis
                  AND b.CodVacina = UsuarioVacina.CodVacina
                  AND b.Ano = UsuarioVacina.Ano
                  AND b.CodUsuarioVacina < UsuarioVacina.CodUsuarioVacina);

CREATE UNIQUE INDEX ux_usuariovacina_pessoa ON UsuarioVacina (cdauxsan, nridedis, CodVacina, Ano);
