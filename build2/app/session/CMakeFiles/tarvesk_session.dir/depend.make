# Empty dependencies file for tarvesk_session.
# This may be replaced when dependencies are built.
