# tests of src/creation
