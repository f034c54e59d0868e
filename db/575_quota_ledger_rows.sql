-- Which row of its movement a ledger row is: 1 the first (the pool's booking, or the receiver's
-- credit), 2 the second (the central level's mirror, or the donor's debit). Unique with the
-- movement number, so a number holds one movement only: a second movement taking a number
-- already used fails instead of joining it (the movement lines would pair its rows with the
-- other one's). Rows without a movement number stay free.
ALTER TABLE laboratorio_cota ADD COLUMN linha_transacao INTEGER CHECK (linha_transacao IN (1, 2));
-- Movements written before: a number with exactly two rows gets 1 and 2 in key order.
UPDATE laboratorio_cota SET linha_transacao = CASE WHEN id_laboratorio_cota = (
  SELECT min(b.id_laboratorio_cota) FROM laboratorio_cota b WHERE b.transacao = laboratorio_cota.transacao)
  THEN 1 ELSE 2 END
WHERE transacao IS NOT NULL
  AND (SELECT count(*) FROM laboratorio_cota c WHERE c.transacao = laboratorio_cota.transacao) = 2;
CREATE UNIQUE INDEX ux_laboratorio_cota_linha ON laboratorio_cota (transacao, linha_transacao);
