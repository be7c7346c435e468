# Empty dependencies file for tarvesk_record.
# This may be replaced when dependencies are built.
