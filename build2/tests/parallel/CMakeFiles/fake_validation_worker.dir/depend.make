# Empty dependencies file for fake_validation_worker.
# This may be replaced when dependencies are built.
