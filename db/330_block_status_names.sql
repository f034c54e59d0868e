-- The bulletin screens accept a block whose status is named "ATIVO" and warn on "INATIVO";
-- the two working statuses carry those names. Only the seeded names are changed.
UPDATE zk740008_Status SET nome = 'ATIVO' WHERE id_zk740008_Status = 1 AND nome = 'ATIVA';
UPDATE zk740008_Status SET nome = 'INATIVO' WHERE id_zk740008_Status = 2 AND nome = 'DESATIVADA';
