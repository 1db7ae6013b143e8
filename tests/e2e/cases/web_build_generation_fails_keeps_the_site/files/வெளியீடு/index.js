old-script
