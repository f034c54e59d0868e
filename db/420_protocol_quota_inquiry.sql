-- The inquiry whose quota month a protocol was charged to (the next or the previous inquiry at
-- the turn of the year), so that month's use counts the protocol. Empty in older rows, which
-- charged their own inquiry.
ALTER TABLE zk740044 ADD COLUMN numinca_cota INTEGER;
