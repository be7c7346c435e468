# Empty dependencies file for placement_fixture_pic_global.
# This may be replaced when dependencies are built.
