-- Code tables of the mode-button registers.

-- Control actions; the number is typed by the user.
CREATE TABLE zk740021 (
  nridezoo INTEGER NOT NULL PRIMARY KEY,
  dsidezoo TEXT
);

-- Deposit types; the number is the highest + 1, so a second workstation taking the same
-- number meets the primary key and tries the next one.
CREATE TABLE zk740020 (
  nridedep SMALLINT NOT NULL PRIMARY KEY,
  dsidedep VARCHAR(30)
);
