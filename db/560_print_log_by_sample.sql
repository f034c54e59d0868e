-- The canine-survey search reads each sample's last laudo print.
CREATE INDEX ix_monitoracao_amostra ON Monitoracao (numinca, codAmostra, nridedis);
