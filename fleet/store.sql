-- The lab's store and its roles, made once by a PostgreSQL superuser:
--
--   psql -h DBHOST -U postgres -f fleet/store.sql
--
-- tarvesk_owner owns the database and its schema: it makes the schema (the
-- first program that opens the store as it does so) and migrates it when a
-- new version of the tool comes.  tarvesk_lab is what the lab's hosts and
-- the playbook log in as: it adds runs and reads them, but cannot change
-- the schema.  tarvesk_reader reads, for the pages and the people who look.
-- None of them has a password yet: give each one with \password ROLE in
-- psql (never in a file or on a command line), and put it in ~/.pgpass of
-- whoever logs in as it.
CREATE ROLE tarvesk_owner LOGIN;
CREATE ROLE tarvesk_lab LOGIN;
CREATE ROLE tarvesk_reader LOGIN;
CREATE DATABASE tarvesk OWNER tarvesk_owner;
\connect tarvesk
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
-- the tables tarvesk_owner makes now and later, and their key sequences
ALTER DEFAULT PRIVILEGES FOR ROLE tarvesk_owner IN SCHEMA public
    GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO tarvesk_lab;
ALTER DEFAULT PRIVILEGES FOR ROLE tarvesk_owner IN SCHEMA public
    GRANT USAGE, SELECT ON SEQUENCES TO tarvesk_lab;
ALTER DEFAULT PRIVILEGES FOR ROLE tarvesk_owner IN SCHEMA public
    GRANT SELECT ON TABLES TO tarvesk_reader;
