# Empty dependencies file for tst_Session.
# This may be replaced when dependencies are built.
