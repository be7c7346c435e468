# Empty dependencies file for tst_ConventionCall.
# This may be replaced when dependencies are built.
