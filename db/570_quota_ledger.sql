-- A movement's number belongs to its own pair of rows: a second workstation writing the same
-- number for the same unit fails instead of pairing with the first one's rows.
CREATE UNIQUE INDEX ux_laboratorio_cota_movimento ON laboratorio_cota (transacao, nridedis);
