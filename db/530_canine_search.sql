-- The canine-survey search reads each found sample's history occurrences and collection dates
-- by the sample's inquiry and code.
CREATE INDEX ix_zk740043_amostra ON zk740043 (numinca, codamostra);
CREATE INDEX ix_zk740041_coleta ON zk740041 (dtcoleta);
